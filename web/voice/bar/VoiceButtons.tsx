import type { MouseEvent } from "react";
import { Icon } from "../../kit";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { micLocked } from "./voiceButtonTips";

type ButtonVoice = Pick<VoiceEngine, "state" | "toggleMic" | "toggleDeafen">;

/**
 * Whether the dock and the pill show the microphone as off: server-muted, or switched off
 * outside push-to-talk (between presses push-to-talk counts as on).
 */
export const dockMicOff = (state: ButtonVoice["state"]) =>
  state.serverMuted || (state.inputMode !== "ptt" && !state.micEnabled);

/** The microphone switch; locked in push-to-talk and while a moderator mutes. */
export function MicButton({
  voice,
  off,
  tip,
  className = "icon-button",
  size = 18,
  onContextMenu,
}: {
  voice: ButtonVoice;
  off: boolean;
  tip: string;
  className?: string;
  size?: number;
  onContextMenu?: (event: MouseEvent) => void;
}) {
  const locked = micLocked(voice.state);
  return (
    <button
      type="button"
      className={className}
      aria-pressed={off}
      aria-label={
        locked
          ? tip
          : voice.state.micEnabled
            ? "Выключить микрофон"
            : "Включить микрофон"
      }
      data-tip={tip}
      disabled={locked}
      onClick={() => void voice.toggleMic()}
      onContextMenu={onContextMenu}
    >
      <Icon name={off ? "micOff" : "mic"} size={size} />
    </button>
  );
}

/** Hearing the channel or not. */
export function DeafenButton({
  voice,
  tip,
  className,
  size = 18,
}: {
  voice: ButtonVoice;
  tip: string;
  className: string;
  size?: number;
}) {
  const { deafened } = voice.state;
  return (
    <button
      type="button"
      className={deafened ? `${className} is-off` : className}
      aria-pressed={deafened}
      aria-label={deafened ? "Включить звук" : "Выключить звук"}
      data-tip={tip}
      onClick={() => void voice.toggleDeafen()}
    >
      <Icon name={deafened ? "headphonesOff" : "headphones"} size={size} />
    </button>
  );
}
