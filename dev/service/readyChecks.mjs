import { randomUUID } from "node:crypto";
import { fail } from "./http.mjs";

// Ready checks run here: the service owns the countdown, ends a check at its deadline (or
// as soon as everyone in it is ready) and sends the whole record on every change. Its clock
// can be set ahead of or behind the real one (POST /__control/clock), so tests can show
// that the client counts down by the service's "now", not by its own clock.

export const READY_SECONDS = [15, 30, 60];

/** @param {import("./state.mjs").State} state */
export function serviceNow(state) {
  return Date.now() + state.clockOffsetMs;
}

/** The record as the client reads it, stamped with the service's clock. */
export function readyCheckView(state, check) {
  const { timer: _timer, ...record } = check;
  return {
    ...record,
    participants: record.participants.map((p) => ({ ...p })),
    now: new Date(serviceNow(state)).toISOString(),
  };
}

/** Everyone asked, and whoever sits in the room now, hears every change. */
export function announceReadyCheck(ctx, check) {
  const room = ctx.state.voice.get(check.channel_id);
  const ids = new Set(check.participants.map((p) => p.user_id));
  for (const id of room?.keys() ?? []) ids.add(id);
  ctx.realtime.send([...ids], {
    type: "ready.check",
    data: readyCheckView(ctx.state, check),
  });
}

function settle(ctx, check) {
  clearTimeout(check.timer);
  check.done = true;
  announceReadyCheck(ctx, check);
}

/**
 * A new check in the channel's room. Those named in `alreadyReady` (the caller always) start
 * ready; everyone else is asked.
 */
export function openReadyCheck(ctx, channel, caller, seconds, alreadyReady) {
  const { state } = ctx;
  const room = state.voice.get(channel.id);
  if (!room?.has(caller.id)) throw fail(409, "Вы не в этом голосовом канале");
  if (room.size < 2) throw fail(409, "В канале нет никого, кроме вас");
  const running = state.readyChecks.get(channel.id);
  if (running && !running.done) throw fail(409, "Проверка уже идёт");
  const start = serviceNow(state);
  const check = {
    id: randomUUID(),
    channel_id: channel.id,
    by: caller.display_name,
    by_id: caller.id,
    seconds,
    started_at: new Date(start).toISOString(),
    deadline: new Date(start + seconds * 1000).toISOString(),
    done: false,
    cancelled: false,
    cancelled_by: null,
    cancelled_by_id: null,
    participants: [...room].map(([user_id, name]) => ({
      user_id,
      name,
      state:
        user_id === caller.id || alreadyReady.has(user_id)
          ? "ready"
          : "pending",
    })),
    timer: undefined,
  };
  state.readyChecks.set(channel.id, check);
  // The deadline is a span of real time whatever the clock says; a reset drops the check.
  const { realtime } = ctx;
  check.timer = setTimeout(() => {
    if (state.readyChecks.get(channel.id) !== check || check.done) return;
    settle({ state, realtime }, check);
  }, seconds * 1000);
  check.timer.unref();
  announceReadyCheck(ctx, check);
  return check;
}

/** The caller's answer; the check ends early once everyone still here is ready. */
export function answerReadyCheck(ctx, check, userId, ready) {
  if (check.done) throw fail(409, "Проверка уже закончилась");
  const me = check.participants.find((p) => p.user_id === userId);
  if (!me || me.state === "left")
    throw fail(409, "Вас не спрашивали в этой проверке");
  me.state = ready ? "ready" : "not_ready";
  settleOrAnnounce(ctx, check);
}

/** Someone asked left the voice room while the check ran. */
export function leaveReadyCheck(ctx, channelId, userId) {
  const check = ctx.state.readyChecks.get(channelId);
  const me = check?.participants.find((p) => p.user_id === userId);
  if (!check || check.done || !me || me.state === "left") return;
  me.state = "left";
  settleOrAnnounce(ctx, check);
}

function settleOrAnnounce(ctx, check) {
  const here = check.participants.filter((p) => p.state !== "left");
  if (here.every((p) => p.state === "ready")) settle(ctx, check);
  else announceReadyCheck(ctx, check);
}

export function cancelReadyCheck(ctx, check, caller) {
  if (check.done) throw fail(409, "Проверка уже закончилась");
  check.cancelled = true;
  check.cancelled_by = caller.display_name;
  check.cancelled_by_id = caller.id;
  settle(ctx, check);
}

const MAX_CLOCK_OFFSET_MS = 7 * 24 * 3600 * 1000;

/** POST clock {offset_ms}: the service's clock runs that far ahead (behind when negative). */
export function handleClockControl(service, body) {
  const offset = body?.offset_ms;
  if (!Number.isInteger(offset) || Math.abs(offset) > MAX_CLOCK_OFFSET_MS)
    throw fail(422, "offset_ms: целое число миллисекунд, не больше недели");
  service.state.clockOffsetMs = offset;
}
