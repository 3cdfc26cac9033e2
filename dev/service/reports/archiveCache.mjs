import { BoundedCache } from "./boundedCache.mjs";
import { openZip } from "./boundedZip.mjs";

// Staff open a report's files one request at a time: the archive's checked directory is
// read once per archive, and a ZIP inside it (a voice recording) is inflated once, not on
// every request for one of its entries. Both are kept for a bounded number of archives,
// least recently used first out; an archive object is never changed, so it is its own key.

const MAX_ARCHIVES = 16;
const MAX_INNER_BYTES = 64 * 1024 * 1024;

// Archives are told apart by identity: reports are reset with the state, ids are not.
const archiveKeys = new WeakMap();
let nextArchiveKey = 1;
function keyOf(archive) {
  if (!archiveKeys.has(archive)) archiveKeys.set(archive, nextArchiveKey++);
  return archiveKeys.get(archive);
}

const archives = new BoundedCache(MAX_ARCHIVES, () => 1);
const innerArchives = new BoundedCache(MAX_INNER_BYTES, (zip) => zip.size);

/** The report archive, opened through its checked directory. @param {Uint8Array} archive */
export const cachedZip = (archive) =>
  archives.get(keyOf(archive), () => openZip(archive));

/**
 * A ZIP inside the archive, opened; undefined when the archive has no such file.
 * @param {Uint8Array} archive @param {string} path
 */
export function cachedInnerZip(archive, path) {
  const outer = cachedZip(archive);
  if (!outer.has(path)) return undefined;
  return innerArchives.get(`${keyOf(archive)}\n${path}`, () =>
    openZip(outer.read(path)),
  );
}
