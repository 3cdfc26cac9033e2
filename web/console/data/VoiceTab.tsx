import { useState } from "react";
import { Spinner } from "../../kit";
import type { StaffClient } from "../StaffClient";
import type { StaffReport } from "../staffTypes";
import { MetricsChart } from "./MetricsChart";
import { MetricsLegend } from "./MetricsLegend";
import {
  LEVEL_SERIES,
  NETWORK_SERIES,
  networkSamples,
  networkTop,
  samplesOf,
  type VoiceMetricsSample,
} from "./metrics";
import { readoutText } from "./readout";
import { hasFile, orMissing, useArchiveLoad } from "./useArchiveLoad";
import { voiceStateText } from "./viewerText";

interface VoiceTabProps {
  staff: StaffClient;
  report: StaffReport;
}

export function VoiceCharts({
  samples,
}: {
  samples: readonly VoiceMetricsSample[];
}) {
  const [hover, setHover] = useState<number | null>(null);
  if (samples.length < 2)
    return (
      <p className="admin-empty">
        Метрик голоса нет: человек не был в голосе последние 10 минут.
      </p>
    );
  const network = networkSamples(samples);
  return (
    <div className="voice-charts">
      <MetricsLegend
        series={LEVEL_SERIES}
        extra={["Шлюз открыт", "Нет связи"]}
      />
      <MetricsChart
        samples={samples}
        series={LEVEL_SERIES}
        min={-90}
        max={0}
        unit=" дБ"
        hover={hover}
        onHover={setHover}
        gate
      />
      <MetricsLegend series={NETWORK_SERIES} />
      <MetricsChart
        samples={network}
        series={NETWORK_SERIES}
        min={0}
        max={networkTop(network)}
        unit=""
        hover={hover}
        onHover={setHover}
      />
      <p className="metrics-readout" aria-live="polite">
        {readoutText(hover === null ? undefined : samples[hover])}
      </p>
    </div>
  );
}

async function loadVoice({ staff, report }: VoiceTabProps) {
  const [metrics, state] = await Promise.all([
    hasFile(report, "voice-metrics.json")
      ? orMissing(staff.json(report.id, "voice-metrics.json"), [])
      : [],
    hasFile(report, "voice.json")
      ? orMissing(
          staff.file(report.id, "voice.json").then(voiceStateText),
          undefined,
        )
      : undefined,
  ]);
  return { samples: samplesOf(metrics), state };
}

export function VoiceTab(props: VoiceTabProps) {
  const loaded = useArchiveLoad(props.report, () => loadVoice(props));
  if (!loaded)
    return (
      <div className="admin-empty">
        <Spinner size={20} label="Загружаем метрики" />
      </div>
    );
  return (
    <div className="voice-tab">
      <VoiceCharts samples={loaded.samples} />
      {loaded.state !== undefined && (
        <details>
          <summary>
            Голос в момент отчёта: настройки, устройства, участники
          </summary>
          <pre>{loaded.state}</pre>
        </details>
      )}
    </div>
  );
}
