import { strToU8, zipSync, type Zippable } from "fflate";

export const DIAGNOSTICS_FORMAT = "ramb-lora-diagnostics/1";

export interface ArchiveFile {
  name: string;
  data: Uint8Array;
}

/**
 * "diagnostics.json" and the tracks in one ZIP. Level 0 stores (the retro dump goes into a
 * report that is compressed as a whole), 6 deflates.
 */
export function recordingArchive(
  json: unknown,
  files: readonly ArchiveFile[],
  level: 0 | 6,
): Uint8Array {
  const entries: Zippable = {
    "diagnostics.json": strToU8(JSON.stringify(json, null, 2)),
  };
  for (const file of files) entries[file.name] = file.data;
  return zipSync(entries, { level });
}
