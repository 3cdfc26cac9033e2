import { useState } from "react";
import { sizeText } from "../formats";
import type { StaffClient } from "../StaffClient";
import type { StaffReport } from "../staffTypes";
import { toastError } from "../toastError";
import { NO_ARCHIVE } from "./useArchiveLoad";
import { isViewable, readForViewer, viewerText } from "./viewerText";

interface ArchiveTabProps {
  staff: StaffClient;
  report: StaffReport;
}

export function ArchiveTab({ staff, report }: ArchiveTabProps) {
  const [open, setOpen] = useState<{ name: string; text: string } | null>(null);
  if (!report.has_archive) return <p className="admin-empty">{NO_ARCHIVE}</p>;

  const view = (name: string) =>
    staff
      .file(report.id, name)
      .then(readForViewer)
      .then(
        (text) => setOpen({ name, text: viewerText(text) }),
        (error: unknown) => toastError(error, "Файл не открылся"),
      );

  return (
    <div className="archive-tab">
      <ul className="archive-files">
        {report.files.map((file) => (
          <li key={file.name}>
            {isViewable(file.name) ? (
              <button
                type="button"
                className="link-button"
                onClick={() => void view(file.name)}
              >
                {file.name}
              </button>
            ) : (
              <span>{file.name}</span>
            )}
            <span className="muted"> · {sizeText(file.size)}</span>
          </li>
        ))}
      </ul>
      {open && (
        <section className="archive-viewer" aria-label={open.name}>
          <header>
            <strong>{open.name}</strong>
            <button
              type="button"
              className="button button-ghost"
              onClick={() => setOpen(null)}
            >
              Закрыть
            </button>
          </header>
          <pre>{open.text}</pre>
        </section>
      )}
    </div>
  );
}
