import { useEffect, useState } from "react";
import { Icon } from "../../kit";
import type { SignedInQueue } from "../../core/signedIn/features";
import { queueAheadText } from "../queue";
import { offerSeconds } from "./offerSeconds";
import "./bar.css";

const TICK_MS = 500;

/** The user's place in a queue for a full channel, and the offered place to take. */
export function QueueBar({
  queue,
}: {
  queue: Pick<SignedInQueue, "state" | "take" | "leave">;
}) {
  const state = queue.state;
  const offer = state?.status === "offer";
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    if (!offer) return;
    setNow(Date.now());
    const timer = window.setInterval(() => setNow(Date.now()), TICK_MS);
    return () => window.clearInterval(timer);
  }, [offer]);
  if (!state) return null;
  const seconds = offerSeconds(state.until, now);
  return (
    <div className={offer ? "queue-bar is-offer" : "queue-bar"}>
      <Icon name={offer ? "check" : "clock"} size={16} />
      <span className="queue-bar-text">
        <strong>{state.channel.name}</strong>
        <span className="hint">
          {offer ? "Есть место" : queueAheadText(state.ahead)}
        </span>
      </span>
      {offer && (
        <button
          type="button"
          className="button button-primary button-small"
          disabled={seconds === 0}
          onClick={queue.take}
        >
          Занять · {seconds} с
        </button>
      )}
      <button
        type="button"
        className="icon-button"
        aria-label="Выйти из очереди"
        data-tip="Выйти из очереди"
        onClick={queue.leave}
      >
        <Icon name="close" size={16} />
      </button>
    </div>
  );
}
