import { announceMessage } from "./events.mjs";
import { timeId } from "./ids.mjs";
import { messageView } from "./views.mjs";

// A new event leaves its card in the text channel its author picked: a message that carries
// the event's id, which the clients draw from their own copy of the event.

export function postEventCard(ctx, event) {
  const channel = event.post_channel_id
    ? ctx.state.channels.get(event.post_channel_id)
    : null;
  if (!channel) return;
  const message = {
    id: timeId(),
    channel_id: channel.id,
    community_id: channel.community_id,
    author_id: event.created_by,
    body: event.name,
    created_at: new Date().toISOString(),
    event_id: event.id,
  };
  if (!ctx.state.messages.has(channel.id))
    ctx.state.messages.set(channel.id, []);
  ctx.state.messages.get(channel.id).push(message);
  announceMessage(ctx, channel, messageView(ctx.state, message));
}
