import { toUsers } from "../events.mjs";
import { fail } from "../http.mjs";
import { friendRefusal } from "../policies.mjs";
import { eitherBlocked, pairKey } from "../relations.mjs";
import { blocksView, friendsView, knownUser } from "../social.mjs";
import { uuid } from "../validate.mjs";

// Both sides hear that their lists changed; each reloads its own view. A friendship decides
// who may write to whom, so their chats changed too.
function changed(ctx, ...userIds) {
  toUsers(ctx, userIds, "friends.changed", {});
  toUsers(ctx, userIds, "dm.changed", {});
}

function befriend(state, a, b) {
  state.social.requests.delete(`${a} ${b}`);
  state.social.requests.delete(`${b} ${a}`);
  state.social.friends.add(pairKey(a, b));
}

function unfriend(state, a, b) {
  state.social.requests.delete(`${a} ${b}`);
  state.social.requests.delete(`${b} ${a}`);
  state.social.friends.delete(pairKey(a, b));
}

function other(ctx) {
  const { state, user, params } = ctx;
  const target = knownUser(state, params.userId);
  if (target.id === user.id) throw fail(409, "Это вы");
  return target;
}

/** The user blocks someone: a complaint can do it too. */
export function blockUser(ctx, targetId) {
  const { state, user } = ctx;
  if (!state.social.blocks.has(user.id))
    state.social.blocks.set(user.id, new Set());
  state.social.blocks.get(user.id).add(targetId);
  // A block ends a friendship and any request between the two.
  unfriend(state, user.id, targetId);
  changed(ctx, user.id, targetId);
}

/** A change between the user and the person in the path; answers the user's new list. */
function answerOn(ctx, change) {
  const { state, user } = ctx;
  const target = other(ctx);
  change(state, user.id, target.id);
  changed(ctx, user.id, target.id);
  return friendsView(state, user.id);
}

/** @type {import("../router.mjs").Route[]} */
export const friendRoutes = [
  {
    method: "GET",
    path: "/api/friends",
    handle: ({ state, user }) => friendsView(state, user.id),
  },
  {
    method: "POST",
    path: "/api/friends",
    body: { user_id: uuid() },
    handle(ctx) {
      const { state, user, body } = ctx;
      const target = knownUser(state, body.user_id);
      if (target.id === user.id) throw fail(409, "Это вы");
      if (user.is_guest) throw fail(403, "Гости не заводят друзей");
      if (target.is_guest) throw fail(409, "Гостя нельзя позвать в друзья");
      if (eitherBlocked(state, user.id, target.id))
        throw fail(403, "Этот человек не принимает заявки");
      // A request towards someone who already asked is an answer to them.
      const answers = state.social.requests.has(`${target.id} ${user.id}`);
      const refusal = answers ? null : friendRefusal(state, user, target);
      if (refusal) throw fail(403, refusal);
      if (answers) befriend(state, user.id, target.id);
      else if (!state.social.friends.has(pairKey(user.id, target.id)))
        state.social.requests.add(`${user.id} ${target.id}`);
      changed(ctx, user.id, target.id);
      return friendsView(state, user.id);
    },
  },
  {
    method: "POST",
    path: "/api/friends/:userId/accept",
    handle: (ctx) =>
      answerOn(ctx, (state, me, target) => {
        if (!state.social.requests.has(`${target} ${me}`))
          throw fail(404, "Заявки нет");
        befriend(state, me, target);
      }),
  },
  {
    method: "DELETE",
    path: "/api/friends/:userId",
    // Also withdraws one's own request and declines someone else's.
    handle: (ctx) => answerOn(ctx, unfriend),
  },
  {
    method: "GET",
    path: "/api/blocks",
    handle: ({ state, user }) => blocksView(state, user.id),
  },
  {
    method: "PUT",
    path: "/api/blocks/:userId",
    handle(ctx) {
      blockUser(ctx, other(ctx).id);
      return blocksView(ctx.state, ctx.user.id);
    },
  },
  {
    method: "DELETE",
    path: "/api/blocks/:userId",
    handle(ctx) {
      const { state, user } = ctx;
      const target = other(ctx);
      state.social.blocks.get(user.id)?.delete(target.id);
      toUsers(ctx, [user.id, target.id], "dm.changed", {});
      return blocksView(state, user.id);
    },
  },
];
