import { fail } from "../http.mjs";
import { serviceNow } from "../readyChecks.mjs";
import { readReportArchive } from "../reportArchive.mjs";
import { addReport } from "../reports/reportStore.mjs";

// Problem reports: the client uploads the archive as the raw body (application/zip).

export const MAX_ARCHIVE_BYTES = 64 * 1024 * 1024;
export const TOO_LARGE_TEXT = "Архив слишком большой";
const PER_HOUR = 20;
const HOUR_MS = 3600_000;

/**
 * Reads the archive up to the cap and not a byte further: a larger upload is answered 413
 * and the connection closed, rather than read to its end.
 * @param {import("node:http").IncomingMessage} req
 * @param {import("node:http").ServerResponse} res
 */
async function readArchive(req, res) {
  if (!/^application\/zip\b/i.test(req.headers["content-type"] ?? ""))
    throw fail(400, "Ожидается архив ZIP");
  const declared = Number(req.headers["content-length"] ?? 0);
  const chunks = [];
  let size = 0;
  const refuse = () => {
    res.setHeader("Connection", "close");
    req.pause();
    return fail(413, TOO_LARGE_TEXT);
  };
  if (declared > MAX_ARCHIVE_BYTES) throw refuse();
  for await (const chunk of req) {
    size += chunk.length;
    if (size > MAX_ARCHIVE_BYTES) throw refuse();
    chunks.push(chunk);
  }
  if (size === 0) throw fail(422, "Отчёт: пустой архив");
  return Buffer.concat(chunks);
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
