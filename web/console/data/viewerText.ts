// What the archive viewer shows of a file: its text, re-indented when it is JSON, read
// from at most the blob's first bytes and cut before it could choke the page.

export const VIEWER_MAX_BYTES = 1_600_000;
export const VIEWER_MAX_CHARS = 400_000;
const CUT_NOTE = "\n… (обрезано, скачайте архив)";

export function viewerText(text: string): string {
  let shown = text;
  try {
    shown = JSON.stringify(JSON.parse(text), null, 2);
  } catch {
    // Not JSON: shown as it is.
  }
  return shown.length > VIEWER_MAX_CHARS
    ? shown.slice(0, VIEWER_MAX_CHARS) + CUT_NOTE
    : shown;
}

export const readForViewer = (blob: Blob): Promise<string> =>
  blob.slice(0, VIEWER_MAX_BYTES).text();

export const isViewable = (name: string): boolean =>
  /\.(json|log|txt)$/i.test(name);

/**
 * voice.json as the voice tab shows it: read and cut as the viewer does. A whole file that is
 * not JSON counts as failed (undefined); one longer than the viewer reads shows cut.
 */
export async function voiceStateText(blob: Blob): Promise<string | undefined> {
  const text = await readForViewer(blob);
  if (blob.size <= VIEWER_MAX_BYTES) {
    try {
      JSON.parse(text);
    } catch {
      return undefined;
    }
  }
  return viewerText(text);
}
