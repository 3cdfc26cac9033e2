import type { VoiceState } from "../engine/voiceState";
import { bindingLabel } from "../hotkeys";
import { withKeyHint } from "../../workspace/withKeyHint";

type TipVoice = {
  state: Pick<
    VoiceState,
    | "serverMuted"
    | "inputMode"
    | "pttKey"
    | "micEnabled"
    | "deafened"
    | "hotkeys"
  >;
};

/** The tips of the microphone and sound buttons, with their keys. */
export function voiceButtonTips(
  voice: TipVoice,
  micBlocked: string,
): { mic: string; deafen: string } {
  const { state } = voice;
  return {
    mic: micTip(state, micBlocked),
    deafen: withKeyHint(
      state.deafened ? "Включить звук" : "Выключить звук",
      state.hotkeys.deafen,
    ),
  };
}

function micTip(state: TipVoice["state"], micBlocked: string): string {
  if (state.serverMuted) return micBlocked || "Заглушены модератором";
  if (state.inputMode === "ptt")
    return state.pttKey
      ? `Рация: говорите, пока зажата ${bindingLabel(state.pttKey)}`
      : "Рация: клавиша не назначена, назначьте её в настройках";
  return withKeyHint(
    state.micEnabled ? "Выключить микрофон" : "Включить микрофон",
    state.hotkeys.mute,
  );
}

/** Whether the microphone button can switch the microphone now. */
export const micLocked = (
  state: Pick<VoiceState, "serverMuted" | "inputMode">,
) => state.serverMuted || state.inputMode === "ptt";
