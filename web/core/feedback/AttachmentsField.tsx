import { useRef } from "react";
import { Icon, toast } from "../../kit";
import { fileSizeText } from "./fileSizeText";
import { MAX_ATTACHMENT_BYTES, MAX_ATTACHMENTS } from "./reportBundle";

interface AttachmentsFieldProps {
  files: File[];
  onChange: (files: File[]) => void;
  disabled: boolean;
}

/** Files picked in order until three are attached; one over 10 MB is refused at once. */
export function addAttachments(current: File[], picked: File[]): File[] {
  const next = [...current];
  for (const file of picked) {
    if (next.length >= MAX_ATTACHMENTS) break;
    if (file.size > MAX_ATTACHMENT_BYTES) {
      toast(`«${file.name}» больше 10 МБ, не приложим`, { kind: "error" });
      continue;
    }
    next.push(file);
  }
  return next;
}

export function AttachmentsField({
  files,
  onChange,
  disabled,
}: AttachmentsFieldProps) {
  const picker = useRef<HTMLInputElement>(null);
  return (
    <div className="field">
      <span className="field-label">Скриншоты и файлы (до 3, по 10 МБ)</span>
      <div className="feedback-files">
        {files.map((file, i) => (
          <span key={i} className="feedback-file">
            {file.name} · {fileSizeText(file.size)}
            <button
              type="button"
              className="icon-button"
              aria-label={`Убрать ${file.name}`}
              disabled={disabled}
              onClick={() => onChange(files.filter((f) => f !== file))}
            >
              <Icon name="close" size={12} />
            </button>
          </span>
        ))}
        {files.length < MAX_ATTACHMENTS && (
          <button
            type="button"
            className="link-button"
            disabled={disabled}
            onClick={() => picker.current?.click()}
          >
            Приложить файл
          </button>
        )}
      </div>
      <input
        ref={picker}
        type="file"
        multiple
        hidden
        accept="image/*,video/*,.txt,.log,.zip"
        onChange={(event) => {
          const picked = [...(event.target.files ?? [])];
          // The same file picked again must fire a change next time too.
          event.target.value = "";
          onChange(addAttachments(files, picked));
        }}
      />
    </div>
  );
}
