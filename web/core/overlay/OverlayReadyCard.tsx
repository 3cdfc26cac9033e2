import { sendOverlayAction, type OverlayReadyAsk } from "../bridge";

const CELLS = 30;

function timeLeft(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds));
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, "0")}`;
}

function KeyHint({ binding }: { binding: string | null }) {
  return binding ? <kbd>{binding}</kbd> : null;
}

/** A running ready check, answerable from over the game. */
export function OverlayReadyCard({ ask }: { ask: OverlayReadyAsk }) {
  const asking = ask.state === "ask" || ask.state === "late";
  return (
    <section
      className={`overlay-ready is-${ask.state}`}
      aria-label="Проверка готовности"
    >
      <strong>{ask.title}</strong>
      <div className={`ready-clock${ask.red ? " is-red" : ""}`}>
        {Array.from({ length: CELLS }, (_, i) => (
          <span key={i} className={i < ask.lit ? "is-lit" : undefined} />
        ))}
        <span className="ready-clock-time">{timeLeft(ask.secondsLeft)}</span>
      </div>
      {(asking || ask.state === "no") && (
        <button
          type="button"
          className="button"
          onClick={() => void sendOverlayAction("readyYes")}
        >
          Готов <KeyHint binding={ask.keys.ready} />
        </button>
      )}
      {(asking || ask.state === "yes") && (
        <button
          type="button"
          className="button"
          onClick={() => void sendOverlayAction("readyNo")}
        >
          {asking ? "Не готов" : "Я не готов"}{" "}
          <KeyHint binding={ask.keys.notReady} />
        </button>
      )}
    </section>
  );
}
