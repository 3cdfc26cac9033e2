import { areFriends } from "./relations.mjs";

// Who may reach whom, as each person set it in their privacy settings.

export const sharesCommunity = (state, a, b) =>
  state.communitiesOf(a).some((c) => c.members.has(b));

/** Why `from` may not write to `to`, or null. */
export function dmRefusal(state, from, to) {
  if (areFriends(state, from.id, to.id)) return null;
  const policy = to.dm_policy ?? "communities";
  if (policy === "friends")
    return "Этот человек принимает сообщения только от друзей";
  if (policy === "communities" && !sharesCommunity(state, from.id, to.id))
    return "Писать можно друзьям и тем, с кем вы в одном сообществе";
  return null;
}

/** Why `from` may not ask `to` to be friends, or null. */
export function friendRefusal(state, from, to) {
  const policy = to.friend_policy ?? "everyone";
  if (policy === "nobody") return "Этот человек не принимает заявки";
  if (policy === "communities" && !sharesCommunity(state, from.id, to.id))
    return "Этот человек принимает заявки только от тех, с кем вы в одном сообществе";
  return null;
}
