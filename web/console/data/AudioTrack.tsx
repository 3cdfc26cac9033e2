import { useState } from "react";
import { sizeText } from "../formats";
import type { StaffClient } from "../StaffClient";
import type { ReportFile } from "../staffTypes";
import { toastError } from "../toastError";
import { trackLabel } from "./trackLabels";
import { useObjectUrl } from "./useObjectUrl";

interface AudioTrackProps {
  staff: StaffClient;
  reportId: number;
  archive: string;
  file: ReportFile;
}

export function AudioTrack({
  staff,
  reportId,
  archive,
  file,
}: AudioTrackProps) {
  const [blob, setBlob] = useState<Blob | null>(null);
  const [loading, setLoading] = useState(false);
  const url = useObjectUrl(blob);

  const listen = () => {
    setLoading(true);
    staff
      .file(reportId, archive, file.name)
      .then(setBlob, (error: unknown) =>
        toastError(error, "Запись не загрузилась"),
      )
      .finally(() => setLoading(false));
  };

  return (
    <li className="audio-track">
      <span>
        {trackLabel(file.name)}
        <span className="muted"> · {sizeText(file.size)}</span>
      </span>
      {url ? (
        <audio controls preload="auto" src={url} />
      ) : (
        <button
          type="button"
          className="button"
          disabled={loading}
          onClick={listen}
        >
          {loading ? "Загружаем…" : "Слушать"}
        </button>
      )}
    </li>
  );
}
