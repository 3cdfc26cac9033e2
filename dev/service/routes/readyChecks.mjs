import { channelFor } from "../channelAccess.mjs";
import { fail } from "../http.mjs";
import { BITS, permissionsOf } from "../permissions.mjs";
import { bool, oneOf } from "../rules.mjs";
import {
  answerReadyCheck,
  cancelReadyCheck,
  openReadyCheck,
  READY_SECONDS,
  readyCheckView,
} from "../readyChecks.mjs";

/** The voice channel of the request's path, with its community, for a member of it. */
function voiceChannel({ state, user, params }) {
  const { channel, community } = channelFor(state, user, params.channelId);
  if (channel.kind !== "voice") throw fail(409, "Это текстовый канал");
  return { channel, community };
}

const mayRun = (community, userId) =>
  (permissionsOf(community, userId) & BITS.ready_check) !== 0;

function lastCheck(state, channelId) {
  const check = state.readyChecks.get(channelId);
  if (!check) throw fail(404, "В канале нет проверки готовности");
  return check;
}

function requireManager(community, check, user) {
  if (check.by_id !== user.id && !mayRun(community, user.id))
    throw fail(403, "Недостаточно прав");
}

/** @type {import("../router.mjs").Route[]} */
export const readyCheckRoutes = [
  {
    method: "POST",
    path: "/api/channels/:channelId/ready-check",
    body: { seconds: oneOf(READY_SECONDS) },
    handle(ctx) {
      const { state, user, body } = ctx;
      const { channel, community } = voiceChannel(ctx);
      if (!mayRun(community, user.id)) throw fail(403, "Недостаточно прав");
      const check = openReadyCheck(ctx, channel, user, body.seconds, new Set());
      return readyCheckView(state, check);
    },
  },
  {
    method: "POST",
    path: "/api/channels/:channelId/ready-check/again",
    handle(ctx) {
      const { state, user } = ctx;
      const { channel, community } = voiceChannel(ctx);
      const previous = lastCheck(state, channel.id);
      requireManager(community, previous, user);
      if (previous.cancelled) throw fail(409, "Проверку отменили");
      // Asking again asks only those who were not ready; the ready ones keep their answer.
      const ready = new Set(
        previous.participants
          .filter((p) => p.state === "ready")
          .map((p) => p.user_id),
      );
      const check = openReadyCheck(ctx, channel, user, previous.seconds, ready);
      return readyCheckView(state, check);
    },
  },
  {
    method: "POST",
    path: "/api/channels/:channelId/ready-check/cancel",
    handle(ctx) {
      const { state, user } = ctx;
      const { channel, community } = voiceChannel(ctx);
      const check = lastCheck(state, channel.id);
      requireManager(community, check, user);
      cancelReadyCheck(ctx, check, user);
      return readyCheckView(state, check);
    },
  },
  {
    method: "POST",
    path: "/api/channels/:channelId/ready-check/answer",
    body: { ready: bool() },
    handle(ctx) {
      const { state, user, body } = ctx;
      const { channel } = voiceChannel(ctx);
      const check = lastCheck(state, channel.id);
      answerReadyCheck(ctx, check, user.id, body.ready);
      return readyCheckView(state, check);
    },
  },
];
