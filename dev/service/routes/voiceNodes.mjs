import { writeAudit } from "../audit.mjs";
import { channelFor } from "../channelAccess.mjs";
import { fail } from "../http.mjs";
import { answers, currentServerOf } from "../mediaServers.mjs";
import { holds } from "../permissions.mjs";
import { text } from "../validate.mjs";
import { moveRoom } from "../roomRelocation.mjs";
import { lagStanding } from "./voiceLag.mjs";

// The media servers a channel may run on, as its people see them: each one named, with
// whether it answers now. Beside the configured servers the list carries one that never
// answers, as a real deployment has a server that is down now and then.

/** A loopback address nothing listens on (and browsers refuse to open). */
export const DEAD_NODE_URL = "ws://127.0.0.1:9";

/** After a move the channel stays where it is this long. */
export const MOVE_COOLDOWN_MS = 60_000;

const nodeName = (index) => (index === 0 ? "voice" : `voice-${index + 1}`);

function nodesOf(media) {
  return [...media.urls, DEAD_NODE_URL].map((url, index) => ({
    name: nodeName(index),
    url,
  }));
}

function cooldownSeconds(state, channelId) {
  const movedAt = state.mediaMovedAt.get(channelId);
  if (movedAt === undefined) return 0;
  return Math.max(
    0,
    Math.ceil((movedAt + MOVE_COOLDOWN_MS - Date.now()) / 1000),
  );
}

function voiceChannel(ctx) {
  const found = channelFor(
    ctx.state,
    ctx.user,
    ctx.params.channelId,
    "connect",
  );
  if (found.channel.kind !== "voice") throw fail(409, "Это текстовый канал");
  return found;
}

/** @type {import("../router.mjs").Route[]} */
export const voiceNodeRoutes = [
  {
    method: "GET",
    path: "/api/channels/:channelId/voice/nodes",
    async handle(ctx) {
      const { state, user, media } = ctx;
      const { channel, rights } = voiceChannel(ctx);
      const current = currentServerOf(state, media, channel.id);
      const nodes = await Promise.all(
        nodesOf(media).map(async (node) => {
          const up = node.url === current || (await answers(node.url));
          return {
            ...node,
            location: null,
            current: node.url === current,
            available: up,
            reason: up ? null : "down",
          };
        }),
      );
      return {
        nodes,
        can_switch: holds(rights, "move_members"),
        cooldown: cooldownSeconds(state, channel.id),
        ...lagStanding(state, channel.id, user.id),
      };
    },
  },
  {
    method: "POST",
    path: "/api/channels/:channelId/voice/node",
    body: { node: text({ max: 100 }) },
    async handle(ctx) {
      const { state, media, body } = ctx;
      const { channel, community, rights } = voiceChannel(ctx);
      if (!holds(rights, "move_members"))
        throw fail(403, "Переводить канал на другой сервер могут модераторы");
      const node = nodesOf(media).find((n) => n.name === body.node);
      if (!node) throw fail(404, "Такого голосового сервера нет");
      if (node.url === currentServerOf(state, media, channel.id))
        throw fail(409, "Канал уже на этом сервере");
      if (cooldownSeconds(state, channel.id) > 0)
        throw fail(429, "Канал недавно сменил сервер, подождите");
      if (!(await answers(node.url)))
        throw fail(409, "Этот сервер не отвечает");
      moveRoom(ctx, channel, node.url, "manual");
      writeAudit(ctx, community, "voice.node", channel.id, {
        name: channel.name,
        node: node.name,
      });
    },
  },
];
