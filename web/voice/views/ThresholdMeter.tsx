import { useEffect, useState } from "react";
import { Checkbox, InfoTip } from "../../kit";
import type { MicLevelReport } from "../engine/micProcessorSeam";
import { fallingLevel, meterPercent } from "./meterScale";

interface ThresholdMeterProps {
  auto: boolean;
  thresholdDb: number;
  onChange: (change: { auto: boolean } | { thresholdDb: number }) => void;
  subscribeLevel: (handler: (report: MicLevelReport) => void) => () => void;
}

const HOLD_NOTE = " После последнего слова микрофон держится открытым 0,3 с.";
const AUTO_TIP =
  "Порог подстраивается сам: выше фона вашего микрофона и недалеко от громкости вашего голоса, поэтому тихие шорохи не проходят. Выключите «Автоматически», чтобы задать вручную.";
const MANUAL_TIP =
  "Говорите обычным голосом: полоска должна заходить за отметку, а фон в тишине оставаться левее.";

interface Live {
  levelDb: number;
  open: boolean;
  thresholdDb: number | null;
}

/** The voice-activation threshold beside the live microphone level it is compared with. */
export function ThresholdMeter({
  auto,
  thresholdDb,
  onChange,
  subscribeLevel,
}: ThresholdMeterProps) {
  const [live, setLive] = useState<Live>({
    levelDb: -100,
    open: false,
    thresholdDb: null,
  });
  useEffect(
    () =>
      subscribeLevel((report) =>
        setLive((previous) => ({
          levelDb: fallingLevel(report.levelDb, previous.levelDb),
          open: report.open,
          thresholdDb: report.thresholdDb,
        })),
      ),
    [subscribeLevel],
  );
  const shown = auto ? (live.thresholdDb ?? thresholdDb) : thresholdDb;
  return (
    <section className="vad-settings" aria-label="Настройка активации голосом">
      <div className="vad-head">
        <span className="field-label">Порог активации</span>
        <InfoTip text={(auto ? AUTO_TIP : MANUAL_TIP) + HOLD_NOTE} />
        <span className="vad-now">
          {Math.round(shown)} дБ {live.open ? "· передаётся" : "· тишина"}
        </span>
        <Checkbox
          className="vad-auto"
          checked={auto}
          onChange={(next) => onChange({ auto: next })}
        >
          Автоматически
        </Checkbox>
      </div>
      <div className={auto ? "vad-meter is-auto" : "vad-meter"}>
        <div
          className={live.open ? "vad-level is-open" : "vad-level"}
          style={{ width: `${meterPercent(live.levelDb, 60)}%` }}
        />
        <div
          className="vad-threshold"
          style={{ left: `${meterPercent(shown, 60)}%` }}
        />
      </div>
      <input
        type="range"
        className="vad-slider"
        aria-label="Порог активации"
        min={-80}
        max={-20}
        step={1}
        value={Math.round(shown)}
        disabled={auto}
        onChange={(event) =>
          onChange({ thresholdDb: Number(event.target.value) })
        }
      />
    </section>
  );
}
