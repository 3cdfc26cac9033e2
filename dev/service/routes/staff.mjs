import { fail } from "../http.mjs";
import { oneOf } from "../rules.mjs";
import { requireStaff } from "../staffAccess.mjs";
import { text } from "../validate.mjs";
import { REPORT_STATUSES } from "../reports/reportStore.mjs";
import { staffMemberView } from "../reports/staffViews.mjs";
import { staffComplaintRoutes } from "./staffComplaints.mjs";

// Who the staff are, the reply templates they share, and (staffComplaints.mjs) the
// complaints and the phishing base.

/** @type {import("../router.mjs").Route[]} */
export const staffRoutes = [
  {
    method: "GET",
    path: "/api/staff/me",
    handle(ctx) {
      requireStaff(ctx);
      return staffMemberView(ctx.state, ctx.user.id);
    },
  },
  {
    method: "GET",
    path: "/api/staff/members",
    handle(ctx) {
      requireStaff(ctx);
      return [...ctx.state.staff.keys()].map((id) =>
        staffMemberView(ctx.state, id),
      );
    },
  },
  {
    method: "GET",
    path: "/api/staff/templates",
    handle(ctx) {
      requireStaff(ctx);
      return ctx.state.replyTemplates;
    },
  },
  {
    method: "POST",
    path: "/api/staff/templates",
    body: {
      title: text({ max: 64, label: "Название шаблона" }),
      body: text({ max: 4000, label: "Текст шаблона" }),
      status: {
        ...oneOf(REPORT_STATUSES, { optional: true }),
        label: "Статус",
      },
    },
    handle(ctx) {
      requireStaff(ctx);
      const { state, body } = ctx;
      const template = {
        id: state.nextTemplateId++,
        title: body.title.trim(),
        body: body.body.trim(),
        ...(body.status ? { status: body.status } : {}),
      };
      state.replyTemplates.push(template);
      return template;
    },
  },
  {
    method: "DELETE",
    path: "/api/staff/templates/:id",
    handle(ctx) {
      requireStaff(ctx);
      const { state } = ctx;
      const index = state.replyTemplates.findIndex(
        (t) => String(t.id) === ctx.params.id,
      );
      if (index < 0) throw fail(404, "Шаблон не найден");
      state.replyTemplates.splice(index, 1);
    },
  },
  ...staffComplaintRoutes,
];
