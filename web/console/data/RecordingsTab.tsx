import { Spinner } from "../../kit";
import { sizeText } from "../formats";
import type { StaffClient } from "../StaffClient";
import type { ReportFile, StaffReport } from "../staffTypes";
import { AttachmentsBlock } from "./AttachmentsBlock";
import { AudioTrack } from "./AudioTrack";
import { orMissing, useArchiveLoad } from "./useArchiveLoad";

interface RecordingsTabProps {
  staff: StaffClient;
  report: StaffReport;
}

const recordingsOf = (report: StaffReport) =>
  report.files.filter(
    (f) => f.name.startsWith("voice/") && f.name.endsWith(".zip"),
  );

export const attachmentsOf = (report: StaffReport) =>
  report.files.filter((f) => f.name.startsWith("attachments/"));

function Recording({
  staff,
  report,
  file,
}: RecordingsTabProps & { file: ReportFile }) {
  const entries = useArchiveLoad(report, () =>
    orMissing(staff.innerFiles(report.id, file.name), [] as ReportFile[]),
  );
  const tracks = (entries ?? []).filter((e) => e.name.endsWith(".wav"));
  return (
    <section className="recording">
      <h3>
        {file.name.includes("voice-retro")
          ? "Задним числом: последние секунды до отчёта"
          : "Запись по кнопке в форме"}{" "}
        · {sizeText(file.size)}
      </h3>
      {entries === undefined ? (
        <Spinner size={16} label="Загружаем список" />
      ) : (
        <ul className="audio-tracks">
          {tracks.map((track) => (
            <AudioTrack
              key={track.name}
              staff={staff}
              reportId={report.id}
              archive={file.name}
              file={track}
            />
          ))}
        </ul>
      )}
      <p className="muted">
        Разобрать цифрами: скачайте архив и запустите
        tools/audio-analysis/analyze.py на файле {file.name}.
      </p>
    </section>
  );
}

export function RecordingsTab({ staff, report }: RecordingsTabProps) {
  const recordings = recordingsOf(report);
  const attachments = attachmentsOf(report);
  if (recordings.length === 0 && attachments.length === 0)
    return (
      <p className="admin-empty">
        Записей нет. Попросить запись — шаблон «Нужна запись звука» в ответе
        автору.
      </p>
    );
  return (
    <div className="recordings-tab">
      {recordings.map((file) => (
        <Recording key={file.name} staff={staff} report={report} file={file} />
      ))}
      {attachments.length > 0 && (
        <AttachmentsBlock staff={staff} report={report} files={attachments} />
      )}
    </div>
  );
}
