import { fail } from "../http.mjs";
import { RawAnswer } from "../rawAnswer.mjs";
import { requireStaff } from "../staffAccess.mjs";
import { text } from "../validate.mjs";
import { cachedInnerZip, cachedZip } from "../reports/archiveCache.mjs";
import { reportOf } from "../reports/reportStore.mjs";

// A report's archive whole, a file inside it, and the entries of a ZIP inside it (a voice
// recording), listed for a caller that asks for JSON, or one by one.

function archiveOf(ctx) {
  requireStaff(ctx);
  const report = reportOf(ctx.state, ctx.params.id);
  if (!report.archive) throw fail(404, "У отчёта нет архива");
  return report;
}

function fileAnswer(ctx, path) {
  const report = archiveOf(ctx);
  const archive = cachedZip(report.archive);
  if (!archive.has(path)) throw fail(404, "В архиве нет такого файла");
  if (ctx.query.inner !== undefined) {
    const bytes = cachedInnerZip(report.archive, path).read(ctx.query.inner);
    if (!bytes) throw fail(404, "В записи нет такого файла");
    return new RawAnswer(bytes, ctx.query.inner);
  }
  if (wantsJson(ctx))
    return cachedInnerZip(report.archive, path).files.map((entry) => ({
      name: entry.name,
      size: entry.size,
    }));
  return new RawAnswer(
    archive.read(path),
    path.slice(path.lastIndexOf("/") + 1),
  );
}

function wantsJson(ctx) {
  return /\bapplication\/json\b/i.test(ctx.accept);
}

const fileQuery = { inner: text({ max: 255, optional: true }) };

/** @type {import("../router.mjs").Route[]} */
export const staffFileRoutes = [
  {
    method: "GET",
    path: "/api/staff/reports/:id/archive",
    handle(ctx) {
      const report = archiveOf(ctx);
      return new RawAnswer(report.archive, `pelk-report-${report.id}.zip`);
    },
  },
  {
    method: "GET",
    path: "/api/staff/reports/:id/files/*path",
    query: fileQuery,
    handle: (ctx) => fileAnswer(ctx, ctx.params.path),
  },
];
