import { strToU8, zipSync, type Zippable } from "fflate";

// Archives a modified client could upload, made in the test from honest ones by editing
// their bytes, so no fixture sits on disk.

const END_SIZE = 22;
const LOCAL_HEADER = 30;

/** Where the central directory starts (the archives made here carry no comment). */
const directoryStart = (zip: Uint8Array) =>
  Buffer.from(zip).readUInt32LE(zip.length - END_SIZE + 16);

/** Every occurrence of one ASCII text replaced by another of the same length. */
export function replaced(zip: Uint8Array, from: string, to: string) {
  if (from.length !== to.length) throw new Error("same length only");
  return Buffer.from(
    Buffer.from(zip).toString("latin1").replaceAll(from, to),
    "latin1",
  );
}

/** The name changed in the entry's local header only; the directory keeps the old one. */
export function renamedInLocalHeader(
  zip: Uint8Array,
  from: string,
  to: string,
) {
  const bytes = Buffer.from(zip);
  const at = bytes.indexOf(from, 0, "latin1");
  if (at < 0 || at >= directoryStart(zip)) throw new Error("no such entry");
  bytes.write(to, at, "latin1");
  return bytes;
}

/**
 * The archive of `shown` with the local records of `hidden` slipped in before its directory:
 * a reader that walks local headers finds them, an unzip tool does not.
 */
export function withHiddenEntries(shown: Zippable, hidden: Zippable) {
  const visible = Buffer.from(zipSync(shown));
  const extra = Buffer.from(zipSync(hidden));
  const cut = directoryStart(visible);
  const out = Buffer.concat([
    visible.subarray(0, cut),
    extra.subarray(0, directoryStart(extra)),
    visible.subarray(cut),
  ]);
  out.writeUInt32LE(cut + directoryStart(extra), out.length - END_SIZE + 16);
  return out;
}

/** The first entry's deflated data made unreadable, its headers left as they were. */
export function withBrokenFirstEntry(zip: Uint8Array) {
  const bytes = Buffer.from(zip);
  const dataStart =
    LOCAL_HEADER + bytes.readUInt16LE(26) + bytes.readUInt16LE(28);
  // Block type 3 does not exist: any inflater stops at the first byte.
  bytes.fill(0xff, dataStart, dataStart + 2);
  return bytes;
}

/** `count` small files that deflate (so reading any of them means inflating). */
export const manyFiles = (count: number): Zippable =>
  Object.fromEntries(
    Array.from({ length: count }, (_, i) => [
      `f${i}.log`,
      strToU8("строка журнала\n".repeat(20)),
    ]),
  );
