import { fail } from "./http.mjs";
import { readZipBounded } from "./reports/boundedZip.mjs";
import { codePoints } from "./validate.mjs";

// An uploaded problem-report archive: read within bounds, and its report.json checked the
// way the client writes it, so a client that writes it wrong shows up as a refusal.

export const REPORT_FORMAT = "pelk-feedback/1";
const CATEGORIES = new Set([
  "voice",
  "hotkeys",
  "connect",
  "chat",
  "freeze",
  "update",
  "idea",
  "other",
]);
const HAPPENED = new Set(["now", "minutes", "earlier"]);
const PLATFORMS = new Set(["desktop", "web"]);
const MAX_DESCRIPTION = 4000;
const MAX_VERSION = 32;

const bad = (text) => fail(422, `Отчёт: ${text}`);
const isRecord = (v) =>
  typeof v === "object" && v !== null && !Array.isArray(v);
// The report is the user's JSON: "constructor" or "__proto__" is never one of its fields.
const own = (record, key) =>
  isRecord(record) && Object.hasOwn(record, key) ? record[key] : undefined;

/**
 * The archive's files and its checked report; 422 with the reason otherwise.
 * @param {Uint8Array} bytes
 */
export function readReportArchive(bytes) {
  // Every ZIP archive starts with a local file header.
  if (Buffer.from(bytes.subarray(0, 4)).toString("latin1") !== "PK\x03\x04")
    throw bad("это не архив ZIP");
  const entries = readZipBounded(bytes);
  const raw = entries.get("report.json");
  if (!raw) throw bad("в архиве нет report.json");
  let report;
  try {
    report = JSON.parse(new TextDecoder("utf-8", { fatal: true }).decode(raw));
  } catch {
    throw bad("report.json не читается");
  }
  const files = [...entries].map(([name, data]) => ({
    name,
    size: data.length,
  }));
  return { files, report: checkReport(report) };
}

/** report.json's fields the service keeps, each checked. */
function checkReport(report) {
  if (own(report, "format") !== REPORT_FORMAT) throw bad("неизвестный формат");
  if (!CATEGORIES.has(own(report, "category")))
    throw bad("неизвестная категория");
  const description = own(report, "description");
  if (typeof description !== "string") throw bad("нет описания");
  if (codePoints(description) > MAX_DESCRIPTION)
    throw bad(`описание длиннее ${MAX_DESCRIPTION} символов`);
  if (!HAPPENED.has(own(report, "happened")))
    throw bad("неизвестно, когда это было");
  const createdAt = own(report, "createdAt");
  if (typeof createdAt !== "string" || Number.isNaN(Date.parse(createdAt)))
    throw bad("нет времени отчёта");
  const app = own(report, "app");
  const version = own(app, "version");
  if (
    typeof version !== "string" ||
    version === "" ||
    version.length > MAX_VERSION ||
    !PLATFORMS.has(own(app, "platform"))
  )
    throw bad("нет версии приложения");
  const summary = own(report, "summary");
  if (!isRecord(summary)) throw bad("нет сводки");
  return {
    ...report,
    // The author's clock at sending: the console tells a clock that runs wrong by it.
    summary: { ...summary, clientTime: createdAt },
  };
}
