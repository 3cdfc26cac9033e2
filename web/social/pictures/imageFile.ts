export const MAX_IMAGE_BYTES = 8 * 1024 * 1024;
export const IMAGE_ACCEPT = "image/png,image/jpeg,image/webp,image/gif";
export const WRONG_TYPE_TEXT =
  "Не получилось открыть картинку: нужен PNG, JPG, WebP или GIF";

const SIGNATURES: readonly (readonly (number | null)[])[] = [
  [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a],
  [0xff, 0xd8, 0xff],
  [0x47, 0x49, 0x46, 0x38],
  // RIFF, four bytes of length, WEBP
  [0x52, 0x49, 0x46, 0x46, null, null, null, null, 0x57, 0x45, 0x42, 0x50],
];

/** Whether the first bytes are those of a picture type we take; a name says nothing. */
export function isPictureHead(head: Uint8Array): boolean {
  return SIGNATURES.some(
    (sig) =>
      head.length >= sig.length &&
      sig.every((byte, i) => byte === null || head[i] === byte),
  );
}

/** Why the file cannot be used, or null. */
export async function imageFileProblem(
  file: Blob,
  maxBytes = MAX_IMAGE_BYTES,
  tooLargeText = "Картинка больше 8 МБ",
): Promise<string | null> {
  if (file.size > maxBytes) return tooLargeText;
  const head = await readHead(file.slice(0, 12));
  return head !== null && isPictureHead(head) ? null : WRONG_TYPE_TEXT;
}

function readHead(part: Blob): Promise<Uint8Array | null> {
  return new Promise((resolve) => {
    const reader = new FileReader();
    reader.onload = () =>
      resolve(
        reader.result instanceof ArrayBuffer
          ? new Uint8Array(reader.result)
          : null,
      );
    reader.onerror = () => resolve(null);
    reader.readAsArrayBuffer(part);
  });
}

/** Loads the file through a temporary address, which the caller releases with revoke. */
export function readImageFile(
  file: Blob,
): Promise<{ img: HTMLImageElement; revoke: () => void }> {
  const url = URL.createObjectURL(file);
  const revoke = () => URL.revokeObjectURL(url);
  return new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = () => resolve({ img, revoke });
    img.onerror = () => {
      revoke();
      reject(new Error("Не получилось открыть картинку"));
    };
    img.src = url;
  });
}
