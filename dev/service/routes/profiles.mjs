import { fail } from "../http.mjs";
import { normalHandle } from "../handles.mjs";
import { dmRefusal, friendRefusal } from "../policies.mjs";
import { areFriends, blocked, eitherBlocked } from "../relations.mjs";
import { knownUser, mutualCommunities } from "../social.mjs";
import { presenceOf, userSummary } from "../views.mjs";

// Another person's card as the viewer may see it: what they are to each other and whether
// the viewer may write to them or ask them to be friends.

function friendshipOf(state, viewerId, userId) {
  if (viewerId === userId) return "self";
  if (areFriends(state, viewerId, userId)) return "friends";
  if (state.social.requests.has(`${userId} ${viewerId}`)) return "incoming";
  if (state.social.requests.has(`${viewerId} ${userId}`)) return "outgoing";
  return "none";
}

/** Why the viewer may not write to the person, or null. */
function dmProblem(state, viewer, target) {
  if (viewer.id === target.id) return "Это вы";
  if (viewer.is_guest || target.is_guest)
    return "Гости не пишут в личные сообщения";
  if (blocked(state, viewer.id, target.id))
    return "Вы заблокировали этого человека";
  if (blocked(state, target.id, viewer.id))
    return "Этот человек ограничил вам сообщения";
  return dmRefusal(state, viewer, target);
}

function canFriend(state, viewer, target, friendship) {
  return (
    friendship === "none" &&
    !viewer.is_guest &&
    !target.is_guest &&
    !eitherBlocked(state, viewer.id, target.id) &&
    friendRefusal(state, viewer, target) === null
  );
}

/** Whether the person's Steam account is shown to the viewer, by the person's own choice. */
function steamShown(state, viewer, target) {
  const visibility = target.steam_visibility ?? "all";
  if (viewer.id === target.id || visibility === "all") return true;
  return visibility === "friends" && areFriends(state, viewer.id, target.id);
}

export function profileView(state, viewer, target) {
  const { online, ...presence } = presenceOf(state, target.id);
  const friendship = friendshipOf(state, viewer.id, target.id);
  const problem = dmProblem(state, viewer, target);
  return {
    user: userSummary(target),
    about: target.about ?? "",
    banner_color: target.banner_color ?? null,
    banner_url: target.banner_url ?? null,
    steam: steamShown(state, viewer, target) ? (target.steam ?? null) : null,
    ...presence,
    friendship,
    blocked: blocked(state, viewer.id, target.id),
    can_dm: problem === null,
    dm_problem: problem,
    can_friend: canFriend(state, viewer, target, friendship),
    mutual_communities: mutualCommunities(state, viewer.id, target.id),
  };
}

function userByHandle(state, typed) {
  const handle = normalHandle(typed);
  for (const user of state.users.values())
    if (user.handle === handle) return user;
  throw fail(404, "Такого ника нет");
}

/** @type {import("../router.mjs").Route[]} */
export const profilesRoutes = [
  {
    method: "GET",
    path: "/api/users/:userId/profile",
    handle: ({ state, user, params }) =>
      profileView(state, user, knownUser(state, params.userId)),
  },
  {
    method: "GET",
    path: "/api/profiles/:handle",
    handle: ({ state, user, params }) =>
      profileView(state, user, userByHandle(state, params.handle)),
  },
];
