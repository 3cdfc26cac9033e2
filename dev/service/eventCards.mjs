import { announceMessage } from "./events.mjs";
import { eventView, isInvited } from "./eventRecords.mjs";
import { timeId } from "./ids.mjs";
import { readersOf } from "./permissions.mjs";
import { messageView } from "./views.mjs";

// A new event leaves its card in the text channel its author picked: a message that carries
// the event's id and a copy of the event, so a reader without the schedule still draws it.
// With the organiser's "mention" the card names the invited people who can read the channel.

export function postEventCard(ctx, event) {
  const { state } = ctx;
  const channel = event.post_channel_id
    ? state.channels.get(event.post_channel_id)
    : null;
  if (!channel) return;
  const community = state.communities.get(event.community_id);
  const mentions =
    event.mention && community
      ? readersOf(state, channel).filter(
          (id) => id !== event.created_by && isInvited(community, event, id),
        )
      : [];
  const message = {
    id: timeId(),
    channel_id: channel.id,
    community_id: channel.community_id,
    author_id: event.created_by,
    body: event.name,
    created_at: new Date().toISOString(),
    event_id: event.id,
    mentions,
    mention_everyone: false,
  };
  if (!state.messages.has(channel.id)) state.messages.set(channel.id, []);
  state.messages.get(channel.id).push(message);
  announceMessage(ctx, channel, withEvent(state, messageView(state, message)));
}

/** A card's message as it is read: with the event as it is now. */
export function withEvent(state, view) {
  const event = view.event_id ? state.events.get(view.event_id) : null;
  return event ? { ...view, event: eventView(event) } : view;
}
