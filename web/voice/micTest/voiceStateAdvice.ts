import { isDesktop } from "../../core/bridge";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { pttKeyLabel } from "../views/inputModes";
import type { AdviceItem } from "./micTestTypes";

type StateVoice = Pick<VoiceEngine, "state">;

/** What about the channel or the mode keeps the others from hearing the user right now. */
export function voiceStateAdvice(
  voice: StateVoice,
  testing: boolean,
  desktop = isDesktop,
): AdviceItem[] {
  if (testing)
    return [
      {
        level: "info",
        title: "На время проверки звук в канале выключен, потом включим",
      },
    ];
  const { state } = voice;
  const items: AdviceItem[] = [];
  if (state.connectionState === "connected") {
    if (state.serverMuted)
      items.push({
        level: "bad",
        title: "Модератор запретил вам говорить в этом сообществе",
        detail: "Пока запрет не снимут, микрофон в канале не включится.",
      });
    else if (state.deafened)
      items.push({
        level: "warn",
        title: "Звук выключен, а вместе с ним и микрофон",
      });
    else if (!state.micEnabled && state.inputMode !== "ptt")
      // What the channel actually sends: a microphone the user wants but that could not
      // come on (its processing failed) is just as off.
      items.push({
        level: "warn",
        title: "В канале ваш микрофон выключен",
        detail: state.micWanted
          ? "Он не включился сам, хотя вы его не выключали. Нажмите на микрофон в канале, чтобы попробовать снова."
          : undefined,
      });
  }
  if (state.inputMode === "ptt") {
    if (state.pttKey === null)
      items.push({
        level: "bad",
        title: "Рация без клавиши, микрофон не включится",
        detail: "Назначьте клавишу рации ниже или на вкладке «Клавиши».",
      });
    else
      items.push({
        level: "info",
        title: `Рация: вас слышно, только пока зажата клавиша ${pttKeyLabel(voice)}`,
        detail:
          desktop && !state.pttGlobal
            ? "Поверх игры клавиша пока работает только в Windows."
            : undefined,
      });
  }
  return items;
}
