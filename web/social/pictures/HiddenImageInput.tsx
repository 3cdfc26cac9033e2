import type { RefObject } from "react";
import { IMAGE_ACCEPT } from "./imageFile";

/** The file field behind a "choose a picture" button; cleared so the same file can come again. */
export function HiddenImageInput({
  inputRef,
  onFile,
}: {
  inputRef: RefObject<HTMLInputElement | null>;
  onFile: (file: File) => void;
}) {
  return (
    <input
      ref={inputRef}
      type="file"
      hidden
      accept={IMAGE_ACCEPT}
      aria-label="Файл картинки"
      onChange={(event) => {
        const file = event.target.files?.[0];
        event.target.value = "";
        if (file) onFile(file);
      }}
    />
  );
}
