import { invokeShell, isDesktop } from "./shell";

const REVOKE_AFTER_MS = 10_000;

/**
 * The desktop saves the archive into the user's folders and answers its path; a browser
 * downloads it, and where it lands is the browser's business, hence null.
 */
export async function saveDiagnostics(
  name: string,
  bytes: Uint8Array,
): Promise<string | null> {
  if (isDesktop) {
    return invokeShell<string>("save_diagnostics", bytes, {
      headers: { "x-file-name": name },
    });
  }
  const blob = new Blob([bytes as BlobPart], { type: "application/zip" });
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  link.style.display = "none";
  document.body.append(link);
  link.click();
  link.remove();
  // Revoking at once can cancel a download the browser has not started reading yet.
  setTimeout(() => URL.revokeObjectURL(url), REVOKE_AFTER_MS);
  return null;
}
