import type { IconName } from "../../kit";
import type { Event } from "../../core/records/events";
import { waitingPosition } from "../model";

const PARTY_AHEAD = "Пати к началу";

/** Where the event meets: the party channel once it exists, else the event's voice channel. */
export function eventPlaceText(
  event: Event,
  channelName: (channelId: string | null) => string,
): string {
  if (event.party)
    return event.party_channel_id
      ? channelName(event.party_channel_id)
      : PARTY_AHEAD;
  return channelName(event.channel_id);
}

export const eventPlaceIcon = (event: Event): IconName =>
  event.party ? "zap" : "volume";

/** The user's place on the waiting list counted from 1, or 0 when not waiting. */
export const waitingPlace = (event: Event, userId: string): number =>
  waitingPosition(event, userId) + 1;
