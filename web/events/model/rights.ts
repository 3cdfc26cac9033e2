import type { Event } from "../../core/records/events";
import { answerOf } from "./seats";

/** Who may answer: the invited, by name, by role or the whole community, and whoever already did. */
export function canAnswer(
  event: Event,
  userId: string,
  roleIds: readonly string[],
): boolean {
  const { invite } = event;
  return (
    invite.all ||
    invite.users.includes(userId) ||
    answerOf(event, userId) !== "" ||
    roleIds.some((r) => invite.roles.includes(r))
  );
}

/** The event's voice channel: the party channel for a party event. */
export function eventChannelId(event: Event): string | null {
  return event.party ? event.party_channel_id : event.channel_id;
}
