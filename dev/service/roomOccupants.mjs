// Who sits in a voice channel's room, read from the service's data: beneath the records the
// client reads (views.mjs) and the rules that seat and unseat people (voiceRooms.mjs).

/** @param {import("./state.mjs").State} state */
export function occupantsOf(state, channelId) {
  const room = state.voice.get(channelId);
  return room ? [...room].map(([user_id, name]) => ({ user_id, name })) : [];
}
