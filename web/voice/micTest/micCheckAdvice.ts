import { noiseLevelOf, type AudioSettings } from "../settings/audioSettings";
import type { InputMode } from "../settings/roomOptions";
import type { AdviceItem, AdviceLevel, MicCheckAnalysis } from "./micTestTypes";

interface AdviceContext {
  settings: AudioSettings;
  inputMode: InputMode;
  desktop: boolean;
  /** «Максимальное» can run here: its files answer. */
  maxAvailable: boolean;
  /** Why the chosen denoiser did not run: the test was recorded without it. */
  denoiserFailure?: string;
}

const ORDER: readonly AdviceLevel[] = ["bad", "warn", "info", "ok"];

/** Worst first; items of one level keep the order they were found in. */
export function sortAdvice(items: AdviceItem[]): AdviceItem[] {
  return [...items].sort(
    (a, b) => ORDER.indexOf(a.level) - ORDER.indexOf(b.level),
  );
}

const AUTO_THRESHOLD_FIX = {
  label: "Порог автоматически",
  patch: { vadAuto: true },
};

function deadAdvice(desktop: boolean): AdviceItem {
  const common =
    "Проверьте кнопку выключения на гарнитуре или проводе и что выбран нужный микрофон. Если всё верно, ";
  return {
    level: "bad",
    title: "Микрофон ничего не передаёт",
    detail:
      common +
      (desktop
        ? "Windows могла запретить доступ: Параметры → Конфиденциальность и защита → Микрофон → разрешить классическим приложениям."
        : "доступ к микрофону мог запретить браузер или система."),
  };
}

function gateCutAdvice(cut: number, settings: AudioSettings): AdviceItem {
  const level = cut >= 0.6 ? "bad" : "warn";
  const title =
    cut >= 0.6
      ? "Активация не пропускает голос"
      : "Активация обрезает тихие слова";
  if (settings.vadAuto)
    return {
      level,
      title,
      detail:
        "Порог выше вашего голоса. Говорите чуть громче или выберите режим «Постоянно».",
    };
  return {
    level,
    title,
    detail:
      "Порог стоит выше вашего голоса. Автоматический подстроится под ваш микрофон сам.",
    fix: AUTO_THRESHOLD_FIX,
  };
}

const ENHANCED_FIX = {
  label: "Включить «Усиленное»",
  patch: {
    noiseSuppression: true,
    enhancedNoiseSuppression: true,
    deepFilter: false,
  },
};
const MAX_FIX = {
  label: "Включить «Максимальное»",
  patch: {
    noiseSuppression: true,
    enhancedNoiseSuppression: false,
    deepFilter: true,
  },
};

/**
 * The next denoiser up from the one that ran: «Максимальное» only where it can run, and
 * after a failed «Максимальное» the one a call falls back to.
 */
function noiseHelp(
  settings: AudioSettings,
  music: boolean,
  { maxAvailable, denoiserFailure }: AdviceContext,
) {
  const level = noiseLevelOf(settings);
  const ran = denoiserFailure ? null : level;
  const detail = music
    ? "В качестве «Музыка» обработка микрофона выключена. Для голоса выберите качество попроще."
    : ran === "max"
      ? "Шумит что-то рядом с микрофоном: отодвиньте его от кулера и клавиатуры."
      : "Шумодав-нейросеть уберёт кулер, клавиатуру и фон даже во время речи.";
  let fix: AdviceItem["fix"];
  if (music) fix = undefined;
  else if (level === "max") fix = ran ? undefined : ENHANCED_FIX;
  else if (level === "enhanced")
    fix = ran && maxAvailable ? MAX_FIX : undefined;
  else fix = ENHANCED_FIX;
  return { detail, fix };
}

/** The chosen denoiser did not run: the result is of the microphone without it. */
function denoiserFailedAdvice(
  settings: AudioSettings,
  failure: string,
): AdviceItem {
  const name = noiseLevelOf(settings) === "max" ? "Максимальное" : "Усиленное";
  return {
    level: "bad",
    title: `Шумоподавление «${name}» не запустилось`,
    detail: `Проверка записана без него: ${failure}.`,
  };
}

/** Advice with one-click fixes from a test's measurements, worst first. */
export function micCheckAdvice(
  analysis: MicCheckAnalysis,
  context: AdviceContext,
): AdviceItem[] {
  const { settings, desktop, denoiserFailure } = context;
  if (analysis.dead) return [deadAdvice(desktop)];
  const music = settings.quality === "music";
  const items: AdviceItem[] = [];
  if (denoiserFailure)
    items.push(denoiserFailedAdvice(settings, denoiserFailure));
  const { gateCut, gateLeak, speechDb } = analysis;
  if (gateCut !== null && gateCut >= 0.15)
    items.push(gateCutAdvice(gateCut, settings));
  if (speechDb === null) {
    if (items.length === 0)
      items.push({
        level: "warn",
        title: "Голоса не слышно",
        detail:
          "Записался только фон. Скажите пару фраз, пока идёт запись. Если говорили, значит выбран не тот микрофон или он слишком далеко.",
      });
    return sortAdvice(items);
  }

  const place = desktop
    ? "в Windows: Параметры → Система → Звук → ваш микрофон → Громкость"
    : "в настройках звука системы";
  const louder = `Прибавьте громкость микрофона ${place} или поднесите его ближе.`;
  const quieter = `Убавьте громкость микрофона ${place} или отодвиньте его ото рта.`;
  const clipping = analysis.clipEvents >= 2;
  if (clipping)
    items.push({
      level: "bad",
      title: "Хрипит: микрофон перегружен",
      detail: quieter,
    });
  const gainFix =
    !music && !settings.autoGainControl
      ? {
          label: "Включить автоусиление",
          patch: { autoGainControl: true },
        }
      : undefined;
  if (speechDb < -48)
    items.push({
      level: "bad",
      title: "Очень тихо, вас будут переспрашивать",
      detail: louder,
      fix: gainFix,
    });
  else if (speechDb < -38)
    items.push({ level: "warn", title: "Тихо", detail: louder, fix: gainFix });
  else if (speechDb > -10 && !clipping)
    items.push({ level: "warn", title: "Очень громко", detail: quieter });
  else if (!clipping) items.push({ level: "ok", title: "Громкость в порядке" });

  const noise = noiseHelp(settings, music, context);
  const noisy = analysis.floorDb >= -70;
  const snr = analysis.snrDb ?? 0;
  let noiseWarned = false;
  if (noisy && snr < 18) {
    items.push({
      level: "bad",
      title: "Сильный фон: шум почти как голос",
      ...noise,
    });
    noiseWarned = true;
  } else if (noisy && snr < 28) {
    items.push({ level: "warn", title: "Слышен фон", ...noise });
    noiseWarned = true;
  } else if (gateLeak === null)
    items.push({
      level: "ok",
      title: noisy ? "Фон не мешает" : "Тишина в паузах",
    });
  else if (gateLeak < 0.2)
    items.push({ level: "ok", title: "В паузах вас не слышно" });

  if (!noiseWarned && analysis.clicks >= 3)
    items.push({
      level: "warn",
      title: "Слышно стук. Клавиатура или мышь?",
      ...noise,
    });

  if (gateLeak !== null && gateLeak >= 0.2)
    items.push({
      level: "warn",
      title: "Активация открывается без голоса",
      detail: "Фон или стук громче порога, в паузах вас слышно.",
      fix: noise.fix ?? (settings.vadAuto ? undefined : AUTO_THRESHOLD_FIX),
    });
  else if (gateCut !== null && gateCut < 0.15)
    items.push({ level: "ok", title: "Активация срабатывает на голос" });

  if (!music && !settings.echoCancellation)
    items.push({
      level: "info",
      title: "Эхоподавление выключено",
      detail:
        "В наушниках так и нужно. Если звук идёт из колонок, собеседники будут слышать сами себя.",
      fix: {
        label: "Включить эхоподавление",
        patch: { echoCancellation: true },
      },
    });
  return sortAdvice(items);
}
