import { createHash, randomBytes } from "node:crypto";

let lastMs = 0;
let counter = 0;

function format(ms, counterBits, random) {
  const bytes = Buffer.alloc(16);
  bytes.writeUIntBE(ms, 0, 6);
  bytes[6] = 0x70 | ((counterBits >> 8) & 0x0f);
  bytes[7] = counterBits & 0xff;
  random.copy(bytes, 8, 0, 8);
  bytes[8] = 0x80 | (bytes[8] & 0x3f);
  const hex = bytes.toString("hex");
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

/**
 * A UUID of version 7: the millisecond clock leads, so the ids of a channel's messages sort
 * by time as texts. A counter keeps ids made within one millisecond in order.
 * @param {number} [ms]
 */
export function timeId(ms = Date.now()) {
  if (ms > lastMs) {
    lastMs = ms;
    counter = 0;
  } else {
    counter += 1;
    ms = lastMs;
  }
  return format(ms, counter, randomBytes(8));
}

/**
 * The same kind of id, fixed by a label, for seeded records: every instance of the service
 * seeds the same ids, so a client that fails over finds the same records.
 * @param {number} ms
 * @param {string} label
 */
export function seededId(ms, label) {
  const digest = createHash("sha256").update(label).digest();
  return format(ms, digest.readUInt16BE(8) & 0x0fff, digest);
}

export const UUID =
  /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;
