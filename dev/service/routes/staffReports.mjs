import { fail } from "../http.mjs";
import { bool, oneOf } from "../rules.mjs";
import { requireStaff } from "../staffAccess.mjs";
import { digits, integer, text } from "../validate.mjs";
import { queuePage } from "../reports/reportQueue.mjs";
import {
  REPORT_STATUSES,
  reportOf,
  stampEvent,
} from "../reports/reportStore.mjs";
import { reportListItem, staffReportView } from "../reports/staffViews.mjs";

// The support console's work on problem reports. Every route checks that the caller is
// staff; every change is stamped into the report's history with the service's clock.

const LONG_TEXT = 4000;
const bodyText = (label) => text({ max: LONG_TEXT, label });
const resolutionText = (o = {}) =>
  text({ min: 0, max: 200, label: "Итог", ...o });
const statusRule = (o = {}) => ({
  ...oneOf(REPORT_STATUSES, o),
  label: "Статус",
});

function changeStatus(report, status, actorId, via) {
  if (report.status === status) return;
  stampEvent(
    report,
    "status",
    { old: report.status, new: status, ...(via ? { via } : {}) },
    actorId,
  );
  report.status = status;
}

function changeResolution(report, resolution, actorId) {
  const trimmed = resolution.trim();
  if (report.resolution === trimmed) return;
  report.resolution = trimmed;
  stampEvent(report, "resolution", { text: trimmed }, actorId);
}

/** The status and the resolution a change or a reply carries, each when given. */
function changeStatusAndResolution(report, body, actorId) {
  if (body.status !== undefined) changeStatus(report, body.status, actorId);
  if (body.resolution !== undefined)
    changeResolution(report, body.resolution, actorId);
}

/** The author a reply goes to: someone with an account who is not a guest. */
function replyAddressee(state, report) {
  const author =
    report.author_id === null ? undefined : state.users.get(report.author_id);
  if (!author || author.is_guest)
    throw fail(409, "Ответить некому: автор — гость или удалил аккаунт");
  return author;
}

function tellAuthor(state, report, author, body) {
  state.outbox.push({
    to: author.email,
    user_id: author.id,
    kind: "report-reply",
    report_id: report.id,
    body,
  });
}

/**
 * The ids from the report through the main report's chain of duplicates back to the report,
 * when marking it would close such a loop; null otherwise. In a loop every report is a
 * duplicate and none is the main one to follow.
 */
function duplicateLoop(state, report, main) {
  const path = [report.id];
  for (let at = main; at && !path.includes(at.id);) {
    path.push(at.id);
    if (at.duplicate_of === report.id) return [...path, report.id];
    at =
      at.duplicate_of === null ? undefined : state.reports.get(at.duplicate_of);
  }
  return null;
}

const answer = (ctx, report) => staffReportView(ctx.state, report);

/** @type {import("../router.mjs").Route[]} */
export const staffReportRoutes = [
  {
    method: "GET",
    path: "/api/staff/reports",
    query: {
      category: text({ max: 32, optional: true }),
      version: text({ max: 32, optional: true }),
      assignee: oneOf(["me", "none"], { optional: true }),
      hang: oneOf(["true", "false"], { optional: true }),
      q: text({ max: 200, optional: true }),
      before_id: digits({ min: 1, optional: true }),
    },
    handle(ctx) {
      requireStaff(ctx);
      const statuses = ctx.searchParams.getAll("status");
      const unknown = statuses.find((s) => !REPORT_STATUSES.includes(s));
      if (unknown !== undefined)
        throw fail(422, `Статус: одно из: ${REPORT_STATUSES.join(", ")}`);
      const { query, state } = ctx;
      const page = queuePage(state, ctx.user.id, {
        statuses,
        category: query.category,
        version: query.version?.trim(),
        assignee: query.assignee,
        hang: query.hang === "true",
        q: query.q?.trim() || undefined,
        beforeId:
          query.before_id === undefined ? undefined : Number(query.before_id),
      });
      return {
        ...page,
        items: page.items.map((r) => reportListItem(state, r)),
      };
    },
  },
  {
    method: "GET",
    path: "/api/staff/reports/:id",
    handle(ctx) {
      requireStaff(ctx);
      return answer(ctx, reportOf(ctx.state, ctx.params.id));
    },
  },
  {
    method: "PATCH",
    path: "/api/staff/reports/:id",
    body: {
      status: statusRule({ optional: true }),
      assignee_id: text({ max: 36, optional: true, nullable: true }),
      resolution: resolutionText({ optional: true }),
    },
    handle(ctx) {
      requireStaff(ctx);
      const { state, body, user } = ctx;
      const report = reportOf(state, ctx.params.id);
      if (Object.keys(body).length === 0)
        throw fail(422, "Нечего менять: нужен статус, исполнитель или итог");
      if (body.assignee_id !== undefined) {
        const assignee = body.assignee_id;
        if (assignee !== null && !state.staff.has(assignee))
          throw fail(422, "Исполнитель: не сотрудник pelk");
        if (report.assignee_id !== assignee) {
          report.assignee_id = assignee;
          stampEvent(report, "assign", { assignee_id: assignee }, user.id);
        }
      }
      changeStatusAndResolution(report, body, user.id);
      return answer(ctx, report);
    },
  },
  {
    method: "POST",
    path: "/api/staff/reports/:id/notes",
    body: { body: bodyText("Заметка") },
    handle(ctx) {
      requireStaff(ctx);
      const report = reportOf(ctx.state, ctx.params.id);
      report.notes.push({
        author_id: ctx.user.id,
        body: ctx.body.body.trim(),
        created_at: new Date().toISOString(),
      });
      return answer(ctx, report);
    },
  },
  {
    method: "POST",
    path: "/api/staff/reports/:id/reply",
    body: {
      body: bodyText("Ответ"),
      status: statusRule({ optional: true }),
      resolution: resolutionText({ optional: true }),
    },
    handle(ctx) {
      requireStaff(ctx);
      const { state, body, user } = ctx;
      const report = reportOf(state, ctx.params.id);
      const author = replyAddressee(state, report);
      const reply = body.body.trim();
      tellAuthor(state, report, author, reply);
      stampEvent(report, "reply", { body: reply }, user.id);
      changeStatusAndResolution(report, body, user.id);
      return answer(ctx, report);
    },
  },
  {
    method: "POST",
    path: "/api/staff/reports/:id/duplicate",
    body: {
      main_id: integer({ min: 1, label: "Номер основного отчёта" }),
      notify: bool(),
    },
    handle(ctx) {
      requireStaff(ctx);
      const { state, body, user } = ctx;
      const report = reportOf(state, ctx.params.id);
      const main = state.reports.get(body.main_id);
      if (!main) throw fail(404, `Отчёта #${body.main_id} нет`);
      if (main.id === report.id)
        throw fail(422, "Отчёт не может быть дублем самого себя");
      const loop = duplicateLoop(state, report, main);
      if (loop !== null)
        throw fail(
          422,
          `Получился бы круг дублей: ${loop.map((id) => `#${id}`).join(" → ")}`,
        );
      report.duplicate_of = main.id;
      stampEvent(report, "duplicate", { main_id: main.id }, user.id);
      changeStatus(report, "duplicate", user.id);
      const author = state.users.get(report.author_id);
      if (body.notify && author && !author.is_guest)
        tellAuthor(
          state,
          report,
          author,
          `Это уже известная проблема, следим за ней в отчёте #${main.id}.`,
        );
      return answer(ctx, report);
    },
  },
];
