import { useEffect, useState } from "react";
import { sizeText } from "../formats";
import type { StaffClient } from "../StaffClient";
import type { ReportFile, StaffReport } from "../staffTypes";
import { useObjectUrl } from "./useObjectUrl";

// Only these are ever shown, and only as images of the type their name gives; an .svg, an
// .html and the rest stay a name and a size, never opened.
const PICTURE = /\.(png|jpe?g|gif|webp)$/i;

interface AttachmentsBlockProps {
  staff: StaffClient;
  report: StaffReport;
  files: ReportFile[];
}

function Attachment({
  staff,
  report,
  file,
}: {
  staff: StaffClient;
  report: StaffReport;
  file: ReportFile;
}) {
  const picture = PICTURE.test(file.name);
  const [blob, setBlob] = useState<Blob | null>(null);
  const url = useObjectUrl(blob);
  useEffect(() => {
    if (!picture) return;
    let live = true;
    staff.file(report.id, file.name).then(
      (loaded) => live && setBlob(loaded),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [staff, report.id, file.name, picture]);

  const name = file.name.replace(/^attachments\//, "");
  return (
    <li className="attachment">
      {url && (
        <a href={url} target="_blank" rel="noopener noreferrer">
          <img className="attachment-thumb" src={url} alt={name} />
        </a>
      )}
      <span>
        {name} <span className="muted">· {sizeText(file.size)}</span>
      </span>
    </li>
  );
}

export function AttachmentsBlock({
  staff,
  report,
  files,
}: AttachmentsBlockProps) {
  return (
    <section className="attachments">
      <h3>Приложенные файлы</h3>
      <ul>
        {files.map((file) => (
          <Attachment
            key={file.name}
            staff={staff}
            report={report}
            file={file}
          />
        ))}
      </ul>
    </section>
  );
}
