import { fail } from "../http.mjs";

// The central directory of a ZIP archive, read the way an unzip tool reads it, and checked
// against the rest of the archive: what staff are shown must be what an unzip of the
// downloaded archive shows. Report archives come from a client that may be modified, so
// every disagreement is a refusal rather than a guess.

export const MAX_ENTRIES = 64;
export const BAD_ARCHIVE = "Архив отчёта не читается";
export const TOO_MANY = "В архиве слишком много файлов";
export const BAD_NAME = "В архиве недопустимое имя файла";
export const DUPLICATE_NAME = "В архиве два файла с одним именем";
export const DISAGREES = "Записи архива не сходятся с его оглавлением";

const END_SIGNATURE = 0x06054b50;
const DIRECTORY_SIGNATURE = 0x02014b50;
const LOCAL_SIGNATURE = 0x04034b50;
const DESCRIPTOR_SIGNATURE = 0x08074b50;
const END_SIZE = 22;
const DIRECTORY_HEADER = 46;
const LOCAL_HEADER = 30;
const ENCRYPTED = 0x1;
const HAS_DESCRIPTOR = 0x8;
const UTF8_NAME = 0x800;
const STORED = 0;
const DEFLATED = 8;

const refuse = (text) => fail(422, text);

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

/** The end record: the last signature whose comment runs exactly to the archive's end. */
function endRecordAt(view) {
  const last = view.byteLength - END_SIZE;
  for (let at = last; at >= Math.max(0, last - 0xffff); at--)
    if (
      view.getUint32(at, true) === END_SIGNATURE &&
      at + END_SIZE + view.getUint16(at + 20, true) === view.byteLength
    )
      return at;
  throw refuse(BAD_ARCHIVE);
}

const UTF8 = new TextDecoder("utf-8", { fatal: true });

// A name without the UTF-8 flag is in an old code page that readers disagree on; only its
// plain ASCII form means the same to all of them.
function entryName(bytes, flags) {
  if (!(flags & UTF8_NAME) && bytes.some((byte) => byte > 0x7f))
    throw refuse(BAD_NAME);
  try {
    return UTF8.decode(bytes);
  } catch {
    throw refuse(BAD_NAME);
  }
}

const sameBytes = (a, b) => Buffer.from(a).equals(b);

/**
 * Checks that the entry's local header (and its data descriptor, when it has one) says what
 * the directory says, notes where its data starts, and gives where its record ends.
 */
function checkLocalRecord(bytes, view, entry, directoryStart) {
  const at = entry.offset;
  if (
    at + LOCAL_HEADER > directoryStart ||
    view.getUint32(at, true) !== LOCAL_SIGNATURE
  )
    throw refuse(DISAGREES);
  const flags = view.getUint16(at + 6, true);
  const nameEnd = at + LOCAL_HEADER + view.getUint16(at + 26, true);
  entry.dataStart = nameEnd + view.getUint16(at + 28, true);
  if (
    flags !== entry.flags ||
    view.getUint16(at + 8, true) !== entry.method ||
    !sameBytes(bytes.subarray(at + LOCAL_HEADER, nameEnd), entry.rawName)
  )
    throw refuse(DISAGREES);
  const dataEnd = entry.dataStart + entry.compressedSize;
  if (!(flags & HAS_DESCRIPTOR)) {
    checkSizes(view, at + 14, entry);
    return dataEnd;
  }
  // A data descriptor follows the data; its own signature is optional.
  const signed =
    dataEnd + 4 <= directoryStart &&
    view.getUint32(dataEnd, true) === DESCRIPTOR_SIGNATURE;
  const sizesAt = signed ? dataEnd + 4 : dataEnd;
  if (sizesAt + 12 > directoryStart) throw refuse(DISAGREES);
  checkSizes(view, sizesAt, entry);
  return sizesAt + 12;
}

function checkSizes(view, at, entry) {
  if (
    view.getUint32(at, true) !== entry.crc ||
    view.getUint32(at + 4, true) !== entry.compressedSize ||
    view.getUint32(at + 8, true) !== entry.size
  )
    throw refuse(DISAGREES);
}

/**
 * @typedef {{name: string, rawName: Uint8Array, flags: number, method: number, crc: number,
 *   compressedSize: number, size: number, offset: number, dataStart: number}} ZipEntry
 */

/**
 * The archive's entries by name, as its central directory lists them (folders included).
 * Refused with 422 when the directory lists more than `MAX_ENTRIES` entries (before anything
 * is inflated), a name twice or one that leaves the archive, when a local header disagrees
 * with the directory, and when the entries do not follow one another exactly from the
 * archive's start to the directory (bytes hidden between them, or entries that overlap).
 * @param {Uint8Array} bytes
 * @returns {Map<string, ZipEntry>}
 */
export function readZipDirectory(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (bytes.byteLength < END_SIZE) throw refuse(BAD_ARCHIVE);
  const end = endRecordAt(view);
  const count = view.getUint16(end + 10, true);
  const directorySize = view.getUint32(end + 12, true);
  const directoryStart = view.getUint32(end + 16, true);
  // One disk only; the 64-bit form is never needed within our limits.
  if (
    view.getUint16(end + 4, true) !== 0 ||
    view.getUint16(end + 6, true) !== 0 ||
    view.getUint16(end + 8, true) !== count ||
    count === 0xffff
  )
    throw refuse(BAD_ARCHIVE);
  if (count > MAX_ENTRIES) throw refuse(TOO_MANY);
  if (directoryStart + directorySize !== end) throw refuse(DISAGREES);

  const entries = new Map();
  let at = directoryStart;
  for (let i = 0; i < count; i++) {
    if (
      at + DIRECTORY_HEADER > end ||
      view.getUint32(at, true) !== DIRECTORY_SIGNATURE
    )
      throw refuse(BAD_ARCHIVE);
    const flags = view.getUint16(at + 8, true);
    const method = view.getUint16(at + 10, true);
    const nameLength = view.getUint16(at + 28, true);
    const extraLength = view.getUint16(at + 30, true);
    const commentLength = view.getUint16(at + 32, true);
    const rawName = bytes.subarray(
      at + DIRECTORY_HEADER,
      at + DIRECTORY_HEADER + nameLength,
    );
    const next =
      at + DIRECTORY_HEADER + nameLength + extraLength + commentLength;
    if (next > end) throw refuse(BAD_ARCHIVE);
    if (flags & ENCRYPTED || (method !== STORED && method !== DEFLATED))
      throw refuse(BAD_ARCHIVE);
    const name = entryName(rawName, flags);
    if (!safeEntryName(name)) throw refuse(BAD_NAME);
    if (entries.has(name)) throw refuse(DUPLICATE_NAME);
    entries.set(name, {
      name,
      rawName,
      flags,
      method,
      crc: view.getUint32(at + 16, true),
      compressedSize: view.getUint32(at + 20, true),
      size: view.getUint32(at + 24, true),
      offset: view.getUint32(at + 42, true),
      dataStart: 0,
    });
    at = next;
  }
  if (at !== end) throw refuse(BAD_ARCHIVE);

  // Entries must tile the archive from its first byte to the directory: anything between
  // them is a file an unzip tool would not show, and overlapping entries inflate the same
  // bytes again and again.
  let expected = 0;
  for (const entry of [...entries.values()].sort(
    (a, b) => a.offset - b.offset,
  )) {
    if (entry.offset !== expected) throw refuse(DISAGREES);
    expected = checkLocalRecord(bytes, view, entry, directoryStart);
  }
  if (expected !== directoryStart) throw refuse(DISAGREES);
  return entries;
}
