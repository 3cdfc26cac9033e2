import { Unzip, UnzipInflate } from "fflate";
import { fail } from "../http.mjs";

// Report archives come from users: a small upload can inflate to gigabytes or carry names
// that climb out of a folder. Sizes are counted as the entries inflate, never taken from the
// archive's own headers.
export const MAX_ENTRIES = 64;
export const MAX_UNCOMPRESSED = 64 * 1024 * 1024;

const BAD_ARCHIVE = "Архив отчёта не читается";

/**
 * A name that stays inside the archive: no "..", no leading "/", no "\", no NUL and no
 * drive letter ("C:…").
 */
export function safeEntryName(name) {
  return (
    name !== "" &&
    !/^[a-z]:/i.test(name) &&
    !name.startsWith("/") &&
    !name.includes("\\") &&
    !name.includes("\0") &&
    !name.split("/").includes("..")
  );
}

// Every ZIP archive ends with this record (within its last 64 KiB of comment); the streaming
// reader would take any other bytes as an archive with nothing in it.
const END_RECORD = [0x50, 0x4b, 0x05, 0x06];
const END_RECORD_SIZE = 22;

function hasEndRecord(bytes) {
  const last = bytes.length - END_RECORD_SIZE;
  const first = Math.max(0, last - 0xffff);
  for (let at = last; at >= first; at--)
    if (END_RECORD.every((byte, i) => bytes[at + i] === byte)) return true;
  return false;
}

/**
 * The entries of a ZIP archive (folders left out), refused with 422 when it holds too many
 * entries, inflates past the limit or names a path outside itself.
 * @param {Uint8Array} bytes
 * @returns {Map<string, Uint8Array>}
 */
export function readZipBounded(bytes) {
  if (!hasEndRecord(bytes)) throw fail(422, BAD_ARCHIVE);
  const entries = new Map();
  let count = 0;
  let total = 0;
  // The inflater reports a callback's throw back to the callback as its own error; the
  // first refusal is kept so that it is the one answered.
  let refusal = null;
  const refuse = (text) => {
    refusal ??= fail(422, text);
    throw refusal;
  };
  const unzip = new Unzip((file) => {
    count += 1;
    if (count > MAX_ENTRIES) refuse("В архиве слишком много файлов");
    if (!safeEntryName(file.name)) refuse("В архиве недопустимое имя файла");
    const chunks = [];
    file.ondata = (error, data, final) => {
      if (error) refuse(BAD_ARCHIVE);
      total += data.length;
      if (total > MAX_UNCOMPRESSED)
        refuse("Архив слишком большой после распаковки");
      chunks.push(data);
      if (final && !file.name.endsWith("/"))
        entries.set(file.name, Buffer.concat(chunks));
    };
    file.start();
  });
  unzip.register(UnzipInflate);
  try {
    unzip.push(bytes, true);
  } catch {
    refuse(BAD_ARCHIVE);
  }
  return entries;
}
