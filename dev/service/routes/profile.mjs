import { memberChanged, toUsers } from "../events.mjs";
import { changeHandle, handleRefusal, normalHandle } from "../handles.mjs";
import { oneOf } from "../rules.mjs";
import { text } from "../validate.mjs";
import { meView } from "../views.mjs";
import { otherOf } from "../social.mjs";

// The account's own profile: what others see of it and who may reach it.

/** The ready-made avatars the client ships. */
const PELKINS = [
  "classic",
  "butter",
  "berry",
  "chocolate",
  "minimalist",
  "hazelnut",
  "fruity",
  "chicken",
  "berry-cream",
  "mango",
  "brownie",
];

const SETTINGS = ["dm_policy", "friend_policy", "steam_visibility"];

/** Besides the handle, the fields shown wherever the user appears: co-members hear them. */
const SHOWN = ["display_name", "pelkin"];

/** Co-members hear of a change to what is shown wherever the user appears. */
export function announceProfile(ctx) {
  const { state, user } = ctx;
  for (const community of state.communitiesOf(user.id))
    memberChanged(ctx, community, user.id);
}

const chatPartners = (state, userId) =>
  [...state.social.chats.values()]
    .filter((chat) => chat.users.includes(userId))
    .map((chat) => otherOf(chat, userId));

/** @type {import("../router.mjs").Route[]} */
export const profileRoutes = [
  {
    method: "PATCH",
    path: "/api/auth/me",
    body: {
      display_name: text({ max: 32, optional: true }),
      handle: text({ max: 40, optional: true }),
      about: text({ min: 0, max: 190, optional: true }),
      banner_color: text({
        max: 7,
        pattern: /^#[0-9a-fA-F]{6}$/,
        optional: true,
        nullable: true,
      }),
      pelkin: oneOf(PELKINS, { optional: true, nullable: true }),
      dm_policy: oneOf(["everyone", "communities", "friends"], {
        optional: true,
      }),
      friend_policy: oneOf(["everyone", "communities", "nobody"], {
        optional: true,
      }),
      steam_visibility: oneOf(["all", "friends", "none"], { optional: true }),
    },
    handle(ctx) {
      const { state, user, body } = ctx;
      // The handle goes first: a refused one leaves the rest of the change unmade.
      const handleChanged =
        body.handle !== undefined && changeHandle(state, user, body.handle);
      if (body.display_name !== undefined)
        user.display_name = body.display_name.trim();
      if (body.about !== undefined) user.about = body.about.trim();
      if (body.banner_color !== undefined)
        user.banner_color = body.banner_color?.toLowerCase() ?? null;
      // A ready-made picture replaces an uploaded one.
      if (body.pelkin !== undefined) {
        user.pelkin = body.pelkin;
        user.avatar_url = null;
      }
      for (const key of SETTINGS)
        if (body[key] !== undefined) user[key] = body[key];
      if (handleChanged || SHOWN.some((key) => body[key] !== undefined))
        announceProfile(ctx);
      // Who may write changed: the people in the user's chats see whether they still may.
      if (body.dm_policy !== undefined)
        toUsers(ctx, chatPartners(state, user.id), "dm.changed", {});
      return meView(user);
    },
  },
  {
    method: "GET",
    path: "/api/handles/:handle",
    handle({ state, user, params }) {
      const handle = normalHandle(params.handle);
      const reason =
        handle === user.handle ? null : handleRefusal(state, user, handle);
      return { available: reason === null, reason };
    },
  },
];
