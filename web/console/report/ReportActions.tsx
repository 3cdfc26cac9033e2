import { useEffect, useState } from "react";
import { toast } from "../../kit";
import type { StaffClient } from "../StaffClient";
import type { ReplyTemplate, StaffMember, StaffReport } from "../staffTypes";
import { toastError } from "../toastError";
import { InlineAction } from "./InlineAction";
import { ReplyForm } from "./ReplyForm";
import { ReportHistory } from "./ReportHistory";
import type { RunAction } from "./runAction";

interface ReportActionsProps {
  staff: StaffClient;
  report: StaffReport;
  members: StaffMember[];
  templates: ReplyTemplate[];
  onChanged: (report: StaffReport) => void;
}

export function ReportActions({
  staff,
  report,
  members,
  templates,
  onChanged,
}: ReportActionsProps) {
  const [busy, setBusy] = useState(false);
  const [resolution, setResolution] = useState(report.resolution);
  const [note, setNote] = useState("");
  const [mainId, setMainId] = useState("");

  useEffect(() => setResolution(report.resolution), [report.resolution]);

  const run: RunAction = (action, after, success) => {
    setBusy(true);
    action()
      .then((answer) => {
        onChanged(answer);
        after();
        if (success) toast(success, { kind: "success" });
      }, toastError)
      .finally(() => setBusy(false));
  };

  return (
    <div className="report-actions">
      <ReplyForm
        staff={staff}
        report={report}
        templates={templates}
        resolution={resolution}
        busy={busy}
        run={run}
      />
      <section className="report-action">
        <h3>Итог</h3>
        <InlineAction
          label="Итог"
          placeholder="Например: исправлено в 0.14.1"
          maxLength={200}
          value={resolution}
          onChange={setResolution}
          action="Сохранить"
          disabled={busy || resolution === report.resolution}
          onAction={() =>
            run(
              () => staff.update(report.id, { resolution }),
              () => undefined,
              "Сохранено",
            )
          }
        />
        <p className="hint">
          Автор видит итог в списке своих отчётов. Сообщение в личку — только
          через «Ответить».
        </p>
      </section>
      <section className="report-action">
        <h3>Заметка для команды</h3>
        <textarea
          className="input"
          aria-label="Заметка для команды"
          rows={2}
          maxLength={4000}
          placeholder="Автор её не увидит"
          value={note}
          onChange={(event) => setNote(event.target.value)}
        />
        <button
          type="button"
          className="button"
          disabled={busy || note.trim() === ""}
          onClick={() =>
            run(
              () => staff.note(report.id, note.trim()),
              () => setNote(""),
            )
          }
        >
          Добавить заметку
        </button>
      </section>
      <section className="report-action">
        <h3>Это дубль</h3>
        <InlineAction
          label="Номер основного отчёта"
          placeholder="Номер основного отчёта"
          inputMode="numeric"
          value={mainId}
          onChange={(value) => setMainId(value.replace(/\D/g, ""))}
          action="Отметить"
          disabled={busy || mainId === ""}
          onAction={() =>
            run(
              () => staff.duplicate(report.id, Number(mainId), true),
              () => setMainId(""),
              "Отмечен дублем, автору написали",
            )
          }
        />
        <p className="hint">Автору придёт «это уже известная проблема».</p>
      </section>
      <section className="report-action">
        <h3>История</h3>
        <ReportHistory report={report} members={members} />
      </section>
    </div>
  );
}
