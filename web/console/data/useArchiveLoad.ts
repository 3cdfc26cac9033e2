import { useEffect, useState } from "react";
import type { StaffReport } from "../staffTypes";

/**
 * What a tab reads from the report's archive, loaded once per report; undefined while
 * loading. The loader turns its own failures into "missing".
 */
export function useArchiveLoad<T>(
  report: StaffReport,
  load: () => Promise<T>,
): T | undefined {
  const [value, setValue] = useState<T | undefined>(undefined);
  useEffect(() => {
    let live = true;
    setValue(undefined);
    void load().then((loaded) => live && setValue(() => loaded));
    return () => {
      live = false;
    };
    // Loaded once per report: the loader reads only the report and the client.
  }, [report.id]);
  return value;
}

export const hasFile = (report: StaffReport, name: string): boolean =>
  report.files.some((f) => f.name === name);

/** The promise's value, or the fallback when it fails. */
export const orMissing = <T, F>(promise: Promise<T>, fallback: F) =>
  promise.catch(() => fallback);

export const NO_ARCHIVE =
  "Архива нет: диагностику не приложили или её удалили по сроку хранения (30 дней).";
