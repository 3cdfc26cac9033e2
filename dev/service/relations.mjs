// Who is whose friend and who blocked whom: the plain reads of the social rows, beneath both
// the privacy rules (policies.mjs) and the records the client reads (social.mjs).

export const pairKey = (a, b) => [a, b].sort().join(" ");

export const areFriends = (state, a, b) =>
  state.social.friends.has(pairKey(a, b));

export function blocked(state, by, whom) {
  return state.social.blocks.get(by)?.has(whom) ?? false;
}

export const eitherBlocked = (state, a, b) =>
  blocked(state, a, b) || blocked(state, b, a);
