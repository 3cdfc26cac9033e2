import type { ReactNode } from "react";
import { HAPPENED_LABELS } from "../labels";
import {
  agoText,
  dateText,
  formatDateTime,
  utcOffsetLabel,
  viewerTimeZone,
} from "../formats";
import type { StaffReport } from "../staffTypes";
import { AuthorClock } from "./AuthorClock";
import { ReportLink } from "./ReportLink";

interface ReportFactsProps {
  report: StaffReport;
  onOpen: (id: number) => void;
}

function Fact({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="report-fact">
      <dt>{label}</dt>
      <dd>{children}</dd>
    </div>
  );
}

function ReportLinks({
  ids,
  onOpen,
}: {
  ids: { id: number }[];
  onOpen: (id: number) => void;
}) {
  return ids.map(({ id }) => (
    <ReportLink key={id} id={id} onOpen={onOpen}>
      #{id}
    </ReportLink>
  ));
}

export function ReportFacts({ report, onOpen }: ReportFactsProps) {
  const zone = viewerTimeZone();
  const info = report.author_info;
  const { flags } = report;
  const anySign =
    flags.ui_hang ||
    flags.previous_crash ||
    flags.retro_audio_sec > 0 ||
    flags.voice_recording;
  const os = typeof report.summary.os === "string" ? report.summary.os : "?";

  return (
    <dl className="report-facts">
      <Fact label="Отправлен">
        {formatDateTime(report.created_at)}{" "}
        <span className="muted">
          у тебя, {utcOffsetLabel(zone, report.created_at)}
        </span>
        {` (${agoText(report.created_at)}), случилось ${
          HAPPENED_LABELS.get(report.happened) ?? report.happened
        }`}
      </Fact>
      <AuthorClock report={report} />
      <Fact label="Версия">
        {report.client_version || "?"} · {report.platform || "?"} · {os}
      </Fact>
      <Fact label="Автор">
        {info ? (
          <>
            {info.user.display_name}
            {info.user.handle && (
              <span className="muted"> @{info.user.handle}</span>
            )}
            {` · в pelk с ${dateText(info.created_at)}`}
            {` · сообществ: ${info.communities}`}
            {info.reports.length > 0 && (
              <>
                {" · другие отчёты: "}
                <ReportLinks ids={info.reports} onOpen={onOpen} />
              </>
            )}
          </>
        ) : (
          "аккаунт удалён"
        )}
      </Fact>
      {anySign && (
        <Fact label="Признаки">
          {flags.ui_hang && (
            <span className="report-flag is-bad">окно зависало</span>
          )}
          {flags.previous_crash && (
            <span className="report-flag is-bad">прошлый запуск упал</span>
          )}
          {flags.retro_audio_sec > 0 && (
            <span className="report-flag">
              звук задним числом · {flags.retro_audio_sec} с
            </span>
          )}
          {flags.voice_recording && (
            <span className="report-flag">запись по кнопке</span>
          )}
          {flags.in_voice && <span className="report-flag">был в голосе</span>}
        </Fact>
      )}
      {report.duplicates.length > 0 && (
        <Fact label="Дубли">
          <ReportLinks ids={report.duplicates} onOpen={onOpen} />
        </Fact>
      )}
    </dl>
  );
}
