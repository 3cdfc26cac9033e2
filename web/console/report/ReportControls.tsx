import { REPORT_STATUSES, statusLabel } from "../labels";
import { sizeText } from "../formats";
import type { StaffClient } from "../StaffClient";
import type { ReportChanges, StaffMember, StaffReport } from "../staffTypes";
import { toastError } from "../toastError";
import { monitoringBase, monitoringUrl } from "./monitoringUrl";

interface ReportControlsProps {
  staff: StaffClient;
  report: StaffReport;
  members: StaffMember[];
  onChanged: (report: StaffReport) => void;
}

const NOBODY = "";

export function ReportControls({
  staff,
  report,
  members,
  onChanged,
}: ReportControlsProps) {
  const update = (changes: ReportChanges) =>
    staff.update(report.id, changes).then(onChanged, toastError);

  return (
    <div className="report-controls">
      <label className="field">
        <span className="field-label">Статус</span>
        <select
          className="input"
          aria-label="Статус"
          value={report.status}
          onChange={(event) => void update({ status: event.target.value })}
        >
          {REPORT_STATUSES.map((status) => (
            <option key={status} value={status}>
              {statusLabel(status)}
            </option>
          ))}
        </select>
      </label>
      <label className="field">
        <span className="field-label">Исполнитель</span>
        <select
          className="input"
          aria-label="Исполнитель"
          value={report.assignee?.id ?? NOBODY}
          onChange={(event) =>
            void update({ assignee_id: event.target.value || null })
          }
        >
          <option value={NOBODY}>Никто</option>
          {members.map((m) => (
            <option key={m.user.id} value={m.user.id}>
              {m.user.display_name}
            </option>
          ))}
        </select>
      </label>
      {report.has_archive && (
        <button
          type="button"
          className="button"
          onClick={() => staff.downloadArchive(report.id).catch(toastError)}
        >
          Скачать архив
          {report.archive_size > 0 && ` · ${sizeText(report.archive_size)}`}
        </button>
      )}
      <a
        className="link-button"
        href={monitoringUrl(
          monitoringBase(),
          report.created_at,
          report.happened,
        )}
        target="_blank"
        rel="noopener noreferrer"
      >
        Сервер в это время
      </a>
    </div>
  );
}
