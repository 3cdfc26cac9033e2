import { Icon } from "../../kit";
import type { Event } from "../../core/records/events";
import { hourMinuteText } from "../model";
import { waitingPlace } from "./places";

/** The user's held seat or place on the waiting list. */
export function ReserveTag({ e, me }: { e: Event; me: string }) {
  const place = waitingPlace(e, me);
  const held = e.held_for === me && e.held_until;
  if (!held && place === 0) return null;
  return (
    <span className="tag ev-res">
      <Icon name="clock" size={12} />
      {held
        ? `Место держим до ${hourMinuteText(new Date(e.held_until!))}`
        : `В запасе, ${place}-й`}
    </span>
  );
}

export function InviteOnlyTag() {
  return (
    <span className="ev-noinv">
      <Icon name="lock" size={12} />
      Только для приглашённых
    </span>
  );
}
