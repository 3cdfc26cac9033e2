import { fail, readCapped } from "../http.mjs";
import { serviceNow } from "../readyChecks.mjs";
import { readReportArchive } from "../reportArchive.mjs";
import { addReport } from "../reports/reportStore.mjs";

// Problem reports: the client uploads the archive as the raw body (application/zip).

export const MAX_ARCHIVE_BYTES = 64 * 1024 * 1024;
export const TOO_LARGE_TEXT = "Архив слишком большой";
const PER_HOUR = 20;
const HOUR_MS = 3600_000;

/** @param {import("node:http").IncomingMessage} req */
async function readArchive(req) {
  if (!/^application\/zip\b/i.test(req.headers["content-type"] ?? ""))
    throw fail(400, "Ожидается архив ZIP");
  const archive = await readCapped(req, MAX_ARCHIVE_BYTES, TOO_LARGE_TEXT);
  if (archive === null) throw fail(422, "Отчёт: пустой архив");
  return archive;
}

/** @type {import("../router.mjs").Route[]} */
export const feedbackRoutes = [
  {
    method: "POST",
    path: "/api/feedback",
    readRaw: readArchive,
    handle: ({ state, modes, user, body }) => {
      if (modes.feedbackDown)
        throw fail(503, "Отчёты сейчас не принимаются, попробуйте позже");
      const now = serviceNow(state);
      const lastHour = [...state.reports.values()].filter(
        (r) =>
          r.author_id === user.id && Date.parse(r.created_at) > now - HOUR_MS,
      );
      if (lastHour.length >= PER_HOUR)
        throw fail(429, "Слишком много отчётов, попробуйте позже");
      const { files, report } = readReportArchive(body);
      const stored = addReport(state, {
        authorId: user.id,
        report,
        archive: body,
        files,
        at: now,
      });
      return { id: stored.id };
    },
  },
  {
    method: "GET",
    path: "/api/feedback/mine",
    // What the author may see of their reports: the staff's notes and names stay inside.
    handle: ({ state, user }) =>
      [...state.reports.values()]
        .filter((r) => r.author_id === user.id)
        .reverse()
        .map((r) => ({
          id: r.id,
          category: r.category,
          status: r.status,
          created_at: r.created_at,
          description: r.description,
          resolution: r.resolution,
        })),
  },
];
