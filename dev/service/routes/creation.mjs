import { randomBytes } from "node:crypto";
import { channelRecord } from "../channelRecord.mjs";
import { fail } from "../http.mjs";
import { timeId } from "../ids.mjs";
import { requireRight } from "../permissions.mjs";
import { nameField } from "../rules.mjs";
import { integer } from "../validate.mjs";
import { communityView, meView } from "../views.mjs";
import { memberCommunity } from "./communities.mjs";

// The same rights the seeded community gives its system roles.
const MEMBER_PERMISSIONS = 27073568;
const GUEST_PERMISSIONS = 9178112;
const CODE_LETTERS = "abcdefghijkmnpqrstuvwxyz23456789";

function systemRole(system, name, permissions) {
  return {
    id: timeId(),
    name,
    color: "gray",
    permissions,
    position: 0,
    hoist: false,
    system,
  };
}

function starterChannel(communityId, ownerId, name, kind, position) {
  return channelRecord({
    id: timeId(),
    communityId,
    ownerId,
    name,
    kind,
    position,
  });
}

function freshCode(state) {
  for (;;) {
    const bytes = randomBytes(8);
    const code = [...bytes]
      .map((b) => CODE_LETTERS[b % CODE_LETTERS.length])
      .join("");
    if (!state.invites.has(code)) return code;
  }
}

/** @type {import("../router.mjs").Route[]} */
export const creationRoutes = [
  {
    method: "POST",
    path: "/api/communities",
    body: { name: nameField() },
    handle({ state, user, body }) {
      if (user.is_guest)
        throw fail(403, "Создавать сообщества можно после регистрации");
      const name = body.name.trim();
      const member = systemRole("member", "Участник", MEMBER_PERMISSIONS);
      const community = {
        id: timeId(),
        name,
        owner_id: user.id,
        afk_channel_id: null,
        afk_timeout_minutes: 15,
        roles: [member, systemRole("guest", "Гость", GUEST_PERMISSIONS)],
        members: new Map([[user.id, { role: "owner", roles: [member.id] }]]),
        membersVersion: 1,
      };
      state.communities.set(community.id, community);
      for (const channel of [
        starterChannel(community.id, user.id, "Общий", "voice", 0),
        starterChannel(community.id, user.id, "общий-чат", "text", 1),
      ])
        state.channels.set(channel.id, channel);
      state.messages.set(
        [...state.channels.values()].find(
          (c) => c.community_id === community.id && c.kind === "text",
        ).id,
        [],
      );
      return communityView(state, community, user.id);
    },
  },
  {
    method: "POST",
    path: "/api/communities/:communityId/invites",
    body: { expires_in_hours: integer({ min: 1, max: 720 }) },
    handle({ state, user, params, body }) {
      const community = memberCommunity(state, user, params.communityId);
      requireRight(community, user.id, "create_invites");
      const code = freshCode(state);
      state.invites.set(code, {
        community_id: community.id,
        expires_at: Date.now() + body.expires_in_hours * 3_600_000,
      });
      return { code };
    },
  },
  {
    method: "POST",
    path: "/api/auth/me/beta-welcome",
    handle({ user }) {
      user.beta_welcome_seen = true;
      return meView(user);
    },
  },
];
