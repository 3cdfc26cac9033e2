import { toUsers } from "./events.mjs";

// Waiting lines for full voice channels. Each channel keeps its waiting users in arrival
// order; a place that frees up is held for the first of them for a while ("offer"), and
// while it is held it counts as taken, so nobody walks past the line into it. An offer that
// lapses drops that user from the line and passes the place on.

/**
 * @typedef {{userId: string, until: number, timer: ReturnType<typeof setTimeout>}} Offer
 * @typedef {{channel_id: string, status: string, ahead: number, seconds: number}} QueueStatus
 */

const lineOf = (state, channelId) => state.voiceQueues.get(channelId) ?? [];

/** The channel whose line the user stands in, or null. */
export function queuedChannelOf(state, userId) {
  for (const [channelId, line] of state.voiceQueues)
    if (line.includes(userId)) return channelId;
  return null;
}

/** Places of a channel held for someone other than this user. */
export function heldFor(state, channelId, userId) {
  const offer = state.queueOffers.get(channelId);
  return offer && offer.userId !== userId ? 1 : 0;
}

/** @returns {QueueStatus} */
export function statusOf(state, channelId, userId) {
  const offer = state.queueOffers.get(channelId);
  if (offer?.userId === userId)
    return {
      channel_id: channelId,
      status: "offer",
      ahead: 0,
      seconds: Math.max(0, Math.ceil((offer.until - Date.now()) / 1000)),
    };
  return {
    channel_id: channelId,
    status: "waiting",
    ahead: Math.max(0, lineOf(state, channelId).indexOf(userId)),
    seconds: 0,
  };
}

function tellStatus(ctx, channelId, userId, status = null) {
  toUsers(
    ctx,
    [userId],
    "voice.queue",
    status ?? statusOf(ctx.state, channelId, userId),
  );
}

/** Everyone still waiting hears how many stand ahead of them now. */
function tellWaiting(ctx, channelId) {
  for (const userId of lineOf(ctx.state, channelId))
    if (ctx.state.queueOffers.get(channelId)?.userId !== userId)
      tellStatus(ctx, channelId, userId);
}

function dropOffer(state, channelId) {
  const offer = state.queueOffers.get(channelId);
  if (offer) clearTimeout(offer.timer);
  state.queueOffers.delete(channelId);
}

function removeFromLine(state, channelId, userId) {
  const line = lineOf(state, channelId).filter((id) => id !== userId);
  if (line.length > 0) state.voiceQueues.set(channelId, line);
  else state.voiceQueues.delete(channelId);
  if (state.queueOffers.get(channelId)?.userId === userId)
    dropOffer(state, channelId);
}

/** Puts the user at the end of the channel's line, out of any other line. */
export function joinLine(ctx, channel, userId) {
  const { state } = ctx;
  const former = queuedChannelOf(state, userId);
  if (former === channel.id) return statusOf(state, channel.id, userId);
  if (former !== null) leaveLine(ctx, former, userId);
  state.voiceQueues.set(channel.id, [...lineOf(state, channel.id), userId]);
  return statusOf(state, channel.id, userId);
}

/** Takes the user out of the line; a place held for them goes to the next one. */
export function leaveLine(ctx, channelId, userId) {
  const { state } = ctx;
  if (!lineOf(state, channelId).includes(userId)) return;
  const held = state.queueOffers.get(channelId)?.userId === userId;
  removeFromLine(state, channelId, userId);
  tellWaiting(ctx, channelId);
  if (held) offerFreedPlace(ctx, channelId);
}

/** The user came into the channel's room: whatever they waited for there is theirs. */
export function enteredChannel(ctx, channelId, userId) {
  if (!lineOf(ctx.state, channelId).includes(userId)) return;
  removeFromLine(ctx.state, channelId, userId);
  tellWaiting(ctx, channelId);
}

function lapse(ctx, channelId, offer) {
  const { state } = ctx;
  // A reset or a taken place since then leaves nothing to lapse.
  if (state.queueOffers.get(channelId) !== offer) return;
  removeFromLine(state, channelId, offer.userId);
  tellStatus(ctx, channelId, offer.userId, {
    channel_id: channelId,
    status: "expired",
    ahead: 0,
    seconds: 0,
  });
  tellWaiting(ctx, channelId);
  offerFreedPlace(ctx, channelId);
}

/**
 * A place may have come free in the channel (someone left its room): the first in line is
 * offered it, held for the seconds the modes say.
 */
export function offerFreedPlace(ctx, channelId) {
  const { state } = ctx;
  const channel = state.channels.get(channelId);
  const first = lineOf(state, channelId)[0];
  if (!channel || first === undefined || state.queueOffers.has(channelId))
    return;
  const limit = channel.user_limit ?? 0;
  const inside = state.voice.get(channelId)?.size ?? 0;
  if (limit > 0 && inside >= limit) return;
  const seconds = ctx.modes.queueOfferSeconds;
  /** @type {Offer} */
  const offer = {
    userId: first,
    until: Date.now() + seconds * 1000,
    timer: undefined,
  };
  offer.timer = setTimeout(() => lapse(ctx, channelId, offer), seconds * 1000);
  offer.timer.unref?.();
  state.queueOffers.set(channelId, offer);
  tellStatus(ctx, channelId, first);
}

/** Timers of held places, stopped when the state is thrown away. */
export function clearOffers(state) {
  for (const channelId of [...state.queueOffers.keys()])
    dropOffer(state, channelId);
}
