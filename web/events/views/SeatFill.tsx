import type { CSSProperties } from "react";
import type { Event } from "../../core/records/events";
import type { UserSummary } from "../../core/records/users";
import { seatedUserIds, seatStatusText } from "../model";
import { Faces } from "./Faces";
import { RollingNumber } from "./RollingNumber";

interface SeatFillProps {
  e: Event;
  who: (userId: string) => UserSummary | null;
  me: string;
  faces?: boolean;
}

export function SeatFill({ e, who, me, faces = true }: SeatFillProps) {
  const seated = seatedUserIds(e);
  const nameOf = (id: string) => who(id)?.display_name ?? "Участник";
  const status = seatStatusText(e, nameOf, me);
  const fraction = e.cap > 0 ? Math.min(1, seated.length / e.cap) : 0;
  return (
    <div className="ev-fill">
      {e.cap > 0 && (
        <span
          className={fraction >= 1 ? "ev-bar is-full" : "ev-bar"}
          style={{ "--f": fraction } as CSSProperties}
        />
      )}
      <span className="ev-fill-text">
        {e.cap > 0 ? (
          <>
            <b>
              <RollingNumber value={seated.length} /> из {e.cap}
            </b>{" "}
            {status}
          </>
        ) : (
          <b>{status}</b>
        )}
      </span>
      {faces && <Faces ids={seated} who={who} />}
    </div>
  );
}
