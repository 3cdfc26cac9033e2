import { toast } from "../../kit";
import { isDesktop, saveDiagnostics } from "../bridge";

const SHOWN_MS = 6000;

const two = (n: number) => String(n).padStart(2, "0");

/** "pelk-report-YYYY-MM-DD-HH-MM-SS.zip" in UTC, the moment of saving. */
export function reportArchiveName(at: Date): string {
  const date = `${at.getUTCFullYear()}-${two(at.getUTCMonth() + 1)}-${two(at.getUTCDate())}`;
  const time = `${two(at.getUTCHours())}-${two(at.getUTCMinutes())}-${two(at.getUTCSeconds())}`;
  return `pelk-report-${date}-${time}.zip`;
}

/** Keeps a report that could not be sent, for the user to pass on by hand. */
export async function saveReportArchive(blob: Blob): Promise<void> {
  try {
    const bytes = new Uint8Array(await blob.arrayBuffer());
    const path = await saveDiagnostics(reportArchiveName(new Date()), bytes);
    toast(isDesktop && path ? `Сохранено: ${path}` : "Архив скачан", {
      kind: "success",
      duration: SHOWN_MS,
    });
  } catch {
    toast("Не получилось сохранить архив", { kind: "error" });
  }
}
