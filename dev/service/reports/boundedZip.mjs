import { crc32, inflateRawSync } from "node:zlib";
import { fail } from "../http.mjs";
import { BAD_ARCHIVE, readZipDirectory } from "./zipDirectory.mjs";

export { MAX_ENTRIES, safeEntryName } from "./zipDirectory.mjs";

// Report archives come from users: a small upload can inflate to gigabytes. Sizes are
// counted as the entries inflate, never taken on trust from the archive's own headers:
// an entry that inflates to more or other bytes than its directory entry says is refused.
export const MAX_UNCOMPRESSED = 64 * 1024 * 1024;
export const TOO_LARGE = "Архив слишком большой после распаковки";

const isFolder = (name) => name.endsWith("/");

/**
 * The bytes of one entry, inflated at most up to `budget` bytes.
 * @param {Uint8Array} bytes @param {import("./zipDirectory.mjs").ZipEntry} entry
 */
function inflateEntry(bytes, entry, budget = MAX_UNCOMPRESSED) {
  if (entry.size > budget) throw fail(422, TOO_LARGE);
  const packed = bytes.subarray(
    entry.dataStart,
    entry.dataStart + entry.compressedSize,
  );
  let data;
  try {
    data =
      entry.method === 0
        ? Buffer.from(packed)
        : inflateRawSync(packed, { maxOutputLength: Math.max(1, entry.size) });
  } catch {
    throw fail(422, BAD_ARCHIVE);
  }
  if (data.length !== entry.size || crc32(data) !== entry.crc)
    throw fail(422, BAD_ARCHIVE);
  return data;
}

/**
 * An archive read through its checked directory; each entry is inflated only when asked for.
 * @param {Uint8Array} bytes
 */
export function openZip(bytes) {
  const directory = readZipDirectory(bytes);
  const has = (name) => directory.has(name) && !isFolder(name);
  return {
    /** The archive's own size in bytes. */
    size: bytes.length,
    /** The file entries (folders left out), in the directory's order. */
    files: [...directory.values()].filter((e) => !isFolder(e.name)),
    has,
    /** The file's bytes, or undefined when the archive has no such file. */
    read: (name) =>
      has(name) ? inflateEntry(bytes, directory.get(name)) : undefined,
  };
}

/**
 * Every file of a ZIP archive (folders left out), refused with 422 when its directory is
 * refused or the files together inflate past the limit.
 * @param {Uint8Array} bytes
 * @returns {Map<string, Uint8Array>}
 */
export function readZipBounded(bytes) {
  const directory = readZipDirectory(bytes);
  const files = new Map();
  let left = MAX_UNCOMPRESSED;
  for (const entry of directory.values()) {
    if (isFolder(entry.name)) continue;
    const data = inflateEntry(bytes, entry, left);
    left -= data.length;
    files.set(entry.name, data);
  }
  return files;
}
