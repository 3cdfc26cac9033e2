import { useEffect, useRef, useState } from "react";
import { HiddenImageInput } from "./HiddenImageInput";
import { imageFileProblem, readImageFile } from "./imageFile";

/** A hidden file input and the picked image; each new pick and the end release the last one. */
export function useImagePick() {
  const [image, setImage] = useState<HTMLImageElement | null>(null);
  const [error, setError] = useState<string | null>(null);
  const revoke = useRef<(() => void) | null>(null);
  const field = useRef<HTMLInputElement>(null);

  const release = () => {
    revoke.current?.();
    revoke.current = null;
  };
  useEffect(() => release, []);

  const pick = async (file: File) => {
    const problem = await imageFileProblem(file);
    if (problem) {
      setError(problem);
      return;
    }
    try {
      const loaded = await readImageFile(file);
      release();
      revoke.current = loaded.revoke;
      setImage(loaded.img);
      setError(null);
    } catch {
      setError("Не получилось открыть картинку: нужен PNG, JPG, WebP или GIF");
    }
  };

  const input = (
    <HiddenImageInput inputRef={field} onFile={(file) => void pick(file)} />
  );
  return { image, error, input, choose: () => field.current?.click() };
}
