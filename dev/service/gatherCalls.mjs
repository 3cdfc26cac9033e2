import { toUsers } from "./events.mjs";
import { fail } from "./http.mjs";
import { timeId } from "./ids.mjs";
import { serviceNow } from "./readyChecks.mjs";
import { seesChannel } from "./views.mjs";
import { occupantsOf } from "./roomOccupants.mjs";

// Gathering calls: everyone who sees a voice channel is asked to fill it up to a number of
// people. Those who press "В деле" are moved in together as soon as enough have pressed (or
// when the organiser starts at once); without enough people the call goes out after 15 minutes
// ("expired"), unless the organiser calls it off first ("cancelled").

export const CALL_MS = 15 * 60_000;

const baseOf = (state, call) =>
  occupantsOf(state, call.channel_id).map((o) => o.user_id);

/** The call as clients read it, counted against the room as it is now. */
export function callView(state, call) {
  const base = baseOf(state, call);
  const joined = call.joined.filter((id) => !base.includes(id));
  const count = base.length + joined.length;
  return {
    id: call.id,
    community_id: call.community_id,
    channel_name:
      state.channels.get(call.channel_id)?.name ?? call.channel_name,
    state: call.state,
    by: call.by,
    by_id: call.by_id,
    title: call.title,
    total: call.total,
    count,
    need: Math.max(0, call.total - count),
    joined,
    base,
    expires_at: new Date(call.expires_ms).toISOString(),
    now: new Date(serviceNow(state)).toISOString(),
    event_id: call.event_id,
  };
}

/** Everyone who sees the call's channel hears every change. */
export function announceCall(ctx, call) {
  const { state } = ctx;
  const channel = state.channels.get(call.channel_id);
  const community = state.communities.get(call.community_id);
  if (!channel || !community) return;
  const ids = [...community.members.keys()].filter((id) =>
    seesChannel(state, channel, id),
  );
  toUsers(ctx, ids, "call.updated", { call: callView(state, call) });
}

export function openCall(ctx, channel, { total, title, eventId }) {
  const { state, user } = ctx;
  const call = {
    id: timeId(),
    community_id: channel.community_id,
    channel_id: channel.id,
    channel_name: channel.name,
    state: "open",
    by: user.display_name,
    by_id: user.id,
    title: title.trim() || `Сбор в «${channel.name}»`,
    total,
    joined: [],
    expires_ms: serviceNow(state) + CALL_MS,
    event_id: eventId,
  };
  if (callView(state, call).need < 1)
    throw fail(409, "Столько уже есть в канале");
  state.calls.set(call.id, call);
  announceCall(ctx, call);
  return call;
}

/** Moves everyone who pressed "В деле" into the channel and closes the call. */
export function completeCall(ctx, call) {
  const { state } = ctx;
  const channel = state.channels.get(call.channel_id);
  call.state = "done";
  const base = baseOf(state, call);
  for (const id of call.joined.filter((j) => !base.includes(j)))
    toUsers(ctx, [id], "voice.move", {
      community_id: call.community_id,
      channel_id: call.channel_id,
      channel_name: channel?.name ?? call.channel_name,
      reason: "gather",
      by: call.by,
      by_id: call.by_id,
      from_channel_id: null,
      from_channel_name: null,
    });
  announceCall(ctx, call);
}

export function joinCall(ctx, call, inside) {
  const { state, user } = ctx;
  if (call.state !== "open") throw fail(409, "Сбор уже закончился");
  if (baseOf(state, call).includes(user.id)) throw fail(409, "Вы уже в канале");
  call.joined = call.joined.filter((id) => id !== user.id);
  if (inside) call.joined.push(user.id);
  if (callView(state, call).need === 0) completeCall(ctx, call);
  else announceCall(ctx, call);
}

export function endCall(ctx, call, how) {
  if (call.state !== "open") throw fail(409, "Сбор уже закончился");
  if (call.by_id !== ctx.user.id)
    throw fail(403, "Это может только тот, кто объявил сбор");
  if (how === "start") return completeCall(ctx, call);
  // Kept apart from running out, so the organiser is not told the call failed.
  call.state = "cancelled";
  announceCall(ctx, call);
}

/** Calls whose time ran out go out. */
export function expireCalls(ctx, now) {
  for (const call of ctx.state.calls.values())
    if (call.state === "open" && call.expires_ms <= now) {
      call.state = "expired";
      announceCall(ctx, call);
    }
}
