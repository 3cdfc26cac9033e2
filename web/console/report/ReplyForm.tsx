import { useState } from "react";
import { REPORT_STATUSES, statusLabel } from "../labels";
import type { StaffClient } from "../StaffClient";
import type { ReplyTemplate, ReportReply, StaffReport } from "../staffTypes";
import type { RunAction } from "./runAction";

const KEEP = "keep";

interface ReplyFormProps {
  staff: StaffClient;
  report: StaffReport;
  templates: ReplyTemplate[];
  /** The resolution field as edited: sent with the reply when it differs from the report's. */
  resolution: string;
  busy: boolean;
  run: RunAction;
}

export function ReplyForm({
  staff,
  report,
  templates,
  resolution,
  busy,
  run,
}: ReplyFormProps) {
  const [text, setText] = useState("");
  const [status, setStatus] = useState(KEEP);

  if (!report.author || report.author.is_guest)
    return (
      <section className="report-action">
        <h3>Ответить автору</h3>
        <p className="hint">
          Ответить некому: автор — гость или удалил аккаунт.
        </p>
      </section>
    );

  const send = () => {
    const reply: ReportReply = {
      body: text.trim(),
      ...(status !== KEEP ? { status } : {}),
      ...(resolution !== report.resolution ? { resolution } : {}),
    };
    run(
      () => staff.reply(report.id, reply),
      () => {
        setText("");
        setStatus(KEEP);
      },
      "Ответ ушёл автору",
    );
  };

  return (
    <section className="report-action">
      <h3>Ответить автору</h3>
      {templates.length > 0 && (
        <div className="report-templates">
          {templates.map((template) => (
            <button
              key={template.id}
              type="button"
              className="admin-chip"
              disabled={busy}
              onClick={() => {
                setText(template.body);
                if (template.status) setStatus(template.status);
              }}
            >
              {template.title}
            </button>
          ))}
        </div>
      )}
      <textarea
        className="input"
        aria-label="Ответ автору"
        rows={3}
        maxLength={4000}
        placeholder={`Придёт в личку от «pelk» как «Отчёт #${report.id}: …»`}
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      <div className="report-action-row">
        <select
          className="input"
          aria-label="Статус вместе с ответом"
          value={status}
          onChange={(event) => setStatus(event.target.value)}
        >
          <option value={KEEP}>Статус не менять</option>
          {REPORT_STATUSES.map((s) => (
            <option key={s} value={s}>
              → {statusLabel(s)}
            </option>
          ))}
        </select>
        <button
          type="button"
          className="button button-primary"
          disabled={busy || text.trim() === ""}
          onClick={send}
        >
          Отправить
        </button>
      </div>
    </section>
  );
}
