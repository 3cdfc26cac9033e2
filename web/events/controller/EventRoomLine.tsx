import { Icon } from "../../kit";
import type { Event } from "../../core/records/events";
import { eventKindOf, hourMinuteText, seatsText } from "../model";

interface EventRoomLineProps {
  event: Event;
  live: boolean;
  onOpen: () => void;
}

/** Today's event of the voice room the user is in, one click from its details. */
export function EventRoomLine({ event, live, onOpen }: EventRoomLineProps) {
  return (
    <button type="button" className="ev-room-line" onClick={onOpen}>
      <Icon name={eventKindOf(event.kind).icon} size={16} />
      {live ? (
        <span>
          <b>{event.name}</b> идёт
        </span>
      ) : (
        <b>
          {event.name} в {hourMinuteText(new Date(event.starts_at))}
        </b>
      )}
      <span className="hint">· {seatsText(event)}</span>
    </button>
  );
}
