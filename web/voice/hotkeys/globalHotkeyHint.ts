import { isDesktop } from "../../core/bridge";

/** Where the keys work, for the hint beside the push-to-talk key. */
export function globalHotkeyHint(pttGlobal: boolean): string {
  if (pttGlobal) return "Работает поверх игры.";
  if (isDesktop)
    return "Поверх игры клавиши пока работают только в Windows. Здесь они работают, пока окно pelk в фокусе.";
  return "В браузере клавиши работают, только пока вкладка в фокусе. Поверх игры они работают в приложении для Windows.";
}
