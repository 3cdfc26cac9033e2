import { useCallback, useEffect, useState } from "react";
import { ApiError } from "../../core/api/apiError";
import { Spinner } from "../../kit";
import { categoryLabel } from "../labels";
import type { StaffClient } from "../StaffClient";
import { StatusChip } from "../StatusChip";
import type { ReplyTemplate, StaffMember, StaffReport } from "../staffTypes";
import { ReportDataTabs } from "../data/ReportDataTabs";
import { ReportActions } from "./ReportActions";
import { ReportControls } from "./ReportControls";
import { ReportFacts } from "./ReportFacts";
import { ReportLink } from "./ReportLink";

interface ReportViewProps {
  staff: StaffClient;
  reportId: number;
  members: StaffMember[];
  templates: ReplyTemplate[];
  onChanged: (report: StaffReport) => void;
  onOpen: (id: number) => void;
}

type Loaded =
  | { state: "loading" }
  | { state: "failed"; message: string }
  | { state: "ready"; report: StaffReport };

export function ReportView({
  staff,
  reportId,
  members,
  templates,
  onChanged,
  onOpen,
}: ReportViewProps) {
  const [loaded, setLoaded] = useState<Loaded>({ state: "loading" });

  const load = useCallback(() => {
    setLoaded({ state: "loading" });
    staff.report(reportId).then(
      (report) => setLoaded({ state: "ready", report }),
      (error: unknown) =>
        setLoaded({
          state: "failed",
          message:
            error instanceof ApiError
              ? error.message
              : "Не получилось открыть отчёт",
        }),
    );
  }, [staff, reportId]);

  useEffect(load, [load]);

  // Every answer from a control or an action replaces the report here and in the queue.
  const changed = useCallback(
    (report: StaffReport) => {
      setLoaded({ state: "ready", report });
      onChanged(report);
    },
    [onChanged],
  );

  if (loaded.state === "loading")
    return (
      <div className="admin-empty">
        <Spinner size={24} label="Загружаем отчёт" />
      </div>
    );
  if (loaded.state === "failed")
    return (
      <div className="admin-empty">
        <p role="alert">{loaded.message}</p>
        <button type="button" className="button" onClick={load}>
          Ещё раз
        </button>
      </div>
    );

  const { report } = loaded;
  return (
    <article className="report-view">
      <header className="report-head">
        <h2>
          #{report.id} · {categoryLabel(report.category)}
        </h2>
        <StatusChip status={report.status} />
        {report.duplicate_of !== null && (
          <ReportLink id={report.duplicate_of} onOpen={onOpen}>
            дубль #{report.duplicate_of}
          </ReportLink>
        )}
      </header>
      <ReportControls
        staff={staff}
        report={report}
        members={members}
        onChanged={changed}
      />
      <p className="report-description">
        {report.description || "Без описания"}
      </p>
      <div className="report-columns">
        <div className="report-main-column">
          <ReportFacts report={report} onOpen={onOpen} />
          <ReportDataTabs key={report.id} staff={staff} report={report} />
        </div>
        <ReportActions
          staff={staff}
          report={report}
          members={members}
          templates={templates}
          onChanged={changed}
        />
      </div>
    </article>
  );
}
