import { writeAudit } from "../audit.mjs";
import { channelFor } from "../channelAccess.mjs";
import { isRegular } from "../channelRecord.mjs";
import { announceTyping, toChannelViewers, toMembers } from "../events.mjs";
import { fail } from "../http.mjs";
import { requireRight } from "../permissions.mjs";
import { bool, nameField, userLimit } from "../rules.mjs";
import { uuid } from "../validate.mjs";
import { markRead } from "../unread.mjs";

/** The channel of the path, for a member who sees it and holds the named rights in it. */
function channelOf(ctx, ...needed) {
  return channelFor(ctx.state, ctx.user, ctx.params.channelId, ...needed);
}

/** A channel change as the audit log records it: [action, target, data]. */
function channelChange(channel, field, next) {
  const name = channel.name;
  if (field === "name")
    return ["channel.rename", channel.id, { old: name, new: next }];
  if (field === "command")
    return ["channel.command", channel.id, { name, command: next }];
  return ["channel.limit", channel.id, { name, new: next }];
}

/**
 * Why the channel cannot take the change, or null. Only a regular voice channel becomes a
 * command channel, and only a regular voice channel that is not one takes a people limit:
 * a command channel is listened to over one's own, and parties and teams come and go.
 */
function shapeRefusal(channel, field, value) {
  const regularVoice = channel.kind === "voice" && isRegular(channel);
  if (field === "command" && value === true && !regularVoice)
    return "Командирским бывает только обычный голосовой канал";
  if (field === "user_limit" && (!regularVoice || channel.command))
    return "Лимит людей бывает только у обычного голосового канала";
  return null;
}

/** @type {import("../router.mjs").Route[]} */
export const channelAdminRoutes = [
  {
    method: "PATCH",
    path: "/api/channels/:channelId",
    body: {
      name: nameField({ optional: true }),
      command: bool({ optional: true }),
      user_limit: userLimit({ optional: true }),
    },
    handle(ctx) {
      const { channel, community } = channelOf(ctx);
      requireRight(community, ctx.user.id, "manage_channels");
      const change = Object.keys(ctx.body);
      if (change.length !== 1) throw fail(422, "Меняется одно поле за раз");
      const value = ctx.body[change[0]];
      const refusal = shapeRefusal(channel, change[0], value);
      if (refusal) throw fail(409, refusal);
      const next = typeof value === "string" ? value.trim() : value;
      writeAudit(ctx, community, ...channelChange(channel, change[0], next));
      channel[change[0]] = next;
      toChannelViewers(ctx, community, "channel.updated", channel);
    },
  },
  {
    method: "DELETE",
    path: "/api/channels/:channelId",
    handle(ctx) {
      const { channel, community } = channelOf(ctx);
      requireRight(community, ctx.user.id, "manage_channels");
      writeAudit(ctx, community, "channel.delete", channel.id, {
        name: channel.name,
      });
      ctx.state.channels.delete(channel.id);
      ctx.state.messages.delete(channel.id);
      // Whoever sat in a deleted voice channel is out of it.
      ctx.state.voice.delete(channel.id);
      toMembers(ctx, community, "channel.deleted", {
        community_id: community.id,
        id: channel.id,
      });
    },
  },
  {
    method: "POST",
    path: "/api/channels/:channelId/read",
    body: { message_id: uuid() },
    handle(ctx) {
      const { channel } = channelOf(ctx, "read_messages");
      const known = (ctx.state.messages.get(channel.id) ?? []).some(
        (m) => m.id === ctx.body.message_id,
      );
      if (!known) throw fail(404, "Сообщение не найдено");
      markRead(ctx.state, ctx.user.id, channel.id, ctx.body.message_id);
    },
  },
  {
    method: "POST",
    path: "/api/channels/:channelId/typing",
    handle(ctx) {
      // Typing announces writing: it takes the right to write (a timeout takes it away).
      const { channel } = channelOf(ctx, "read_messages", "send_messages");
      if (channel.kind !== "text") throw fail(409, "Это голосовой канал");
      announceTyping(ctx, channel, ctx.user);
    },
  },
];
