import { useEffect, useLayoutEffect, useState } from "react";
import { Icon, switchMotionOff, type IconName } from "../../kit";
import {
  onOverlayReady,
  onOverlayState,
  sendOverlayAction,
  type OverlayReady,
  type OverlayState,
  type ReadyMark,
} from "../bridge";
import { OverlayReadyCard } from "./OverlayReadyCard";

const MARK_ICONS: Record<ReadyMark, IconName> = {
  ready: "check",
  not_ready: "close",
  pending: "clock",
  no_answer: "clock",
};

// Marks arrive from another page: only the table's own keys count, so "constructor" is none.
const markOf = (marks: Record<string, unknown>, identity: string) =>
  Object.hasOwn(marks, identity) ? marks[identity] : undefined;

function ReadyMarkIcon({ mark }: { mark: unknown }) {
  if (typeof mark !== "string" || !Object.hasOwn(MARK_ICONS, mark)) return null;
  const icon = MARK_ICONS[mark as ReadyMark];
  return (
    <span className={`ready-mark is-${mark}`}>
      <Icon name={icon} size={12} />
    </span>
  );
}

/**
 * The "in game" window over a game: who speaks, the microphone and sound switches and a
 * running ready check. It keeps nothing but the main page's last messages.
 */
export function OverlayWindow() {
  const [state, setState] = useState<OverlayState | null>(null);
  const [ready, setReady] = useState<OverlayReady>(null);
  // Over a game nothing may flicker or cost frames: motion stays off in this window.
  useLayoutEffect(switchMotionOff, []);

  useEffect(() => {
    let active = true;
    const stops: (() => void)[] = [];
    const keep = (stop: () => void) => {
      if (active) stops.push(stop);
      else stop();
    };
    void onOverlayReady(setReady).then(keep);
    void onOverlayState(setState).then((stop) => {
      keep(stop);
      // Only now can the main page's answer be heard.
      if (active) void sendOverlayAction("ready");
    });
    return () => {
      active = false;
      for (const stop of stops) stop();
    };
  }, []);

  const marks = ready?.marks ?? {};
  return (
    <main className="overlay" aria-label="В игре">
      {/* Only an element that itself carries the mark drags, so the title needs its own. */}
      <header className="overlay-header" data-drag-region>
        <span className="overlay-title" data-drag-region>
          В игре
        </span>
        <button
          type="button"
          className="overlay-close"
          aria-label="Закрыть окно «в игре»"
          onClick={() => void sendOverlayAction("close")}
        >
          <Icon name="close" size={14} />
        </button>
      </header>
      {state === null ? (
        <p className="overlay-empty">Ожидание голосового канала…</p>
      ) : (
        <>
          {ready?.ask && <OverlayReadyCard ask={ready.ask} />}
          <ul className="overlay-members">
            {state.members.map((m) => (
              <li
                key={m.identity}
                className={`overlay-member${m.isSpeaking ? " is-speaking" : ""}`}
              >
                <span className="overlay-dot" />
                <span>
                  {m.name}
                  {m.isLocal && " (вы)"}
                </span>
                <ReadyMarkIcon mark={markOf(marks, m.identity)} />
                {m.deafened ? (
                  <span role="img" aria-label="звук выключен">
                    <Icon name="headphonesOff" size={12} />
                  </span>
                ) : (
                  !m.micEnabled && (
                    <span role="img" aria-label="микрофон выключен">
                      <Icon name="micOff" size={12} />
                    </span>
                  )
                )}
              </li>
            ))}
          </ul>
          <div className="overlay-actions">
            <button
              type="button"
              className={
                state.pttMode || state.micEnabled
                  ? "button"
                  : "button button-danger"
              }
              disabled={state.pttMode}
              onClick={() => void sendOverlayAction("toggleMic")}
            >
              {state.pttMode
                ? "Рация"
                : state.micEnabled
                  ? "Мик. вкл"
                  : "Мик. выкл"}
            </button>
            <button
              type="button"
              className={state.deafened ? "button button-danger" : "button"}
              onClick={() => void sendOverlayAction("toggleDeafen")}
            >
              {state.deafened ? "Звук выкл" : "Звук вкл"}
            </button>
          </div>
        </>
      )}
    </main>
  );
}
