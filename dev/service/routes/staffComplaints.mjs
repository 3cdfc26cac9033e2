import { fail } from "../http.mjs";
import { oneOf } from "../rules.mjs";
import { requireStaff } from "../staffAccess.mjs";
import { digits, text } from "../validate.mjs";
import {
  COMPLAINT_STATUSES,
  complaintOf,
  complaintPage,
  complaintView,
} from "../complaintViews.mjs";
import {
  addPhishingDomain,
  phishingBaseView,
  removePhishingDomain,
} from "../phishingBase.mjs";

// The console's complaints and the phishing base. Every route checks that the caller is
// staff; who decided a complaint is the service's record, never the request's word.

/** @type {import("../router.mjs").Route[]} */
export const staffComplaintRoutes = [
  {
    method: "GET",
    path: "/api/staff/complaints",
    query: { before_id: digits({ min: 1, optional: true }) },
    handle(ctx) {
      requireStaff(ctx);
      const statuses = ctx.searchParams.getAll("status");
      if (statuses.some((s) => !COMPLAINT_STATUSES.includes(s)))
        throw fail(422, `Статус: одно из: ${COMPLAINT_STATUSES.join(", ")}`);
      const before = ctx.query.before_id;
      return complaintPage(
        ctx.state,
        statuses,
        before === undefined ? undefined : Number(before),
      );
    },
  },
  {
    method: "GET",
    path: "/api/staff/complaints/:id",
    handle(ctx) {
      requireStaff(ctx);
      return complaintView(ctx.state, complaintOf(ctx.state, ctx.params.id));
    },
  },
  {
    method: "PATCH",
    path: "/api/staff/complaints/:id",
    body: {
      status: { ...oneOf(COMPLAINT_STATUSES), label: "Статус" },
      resolution: text({ min: 0, max: 200, label: "Что сделали" }),
    },
    handle(ctx) {
      requireStaff(ctx);
      const { state, body, user } = ctx;
      const complaint = complaintOf(state, ctx.params.id);
      complaint.status = body.status;
      complaint.resolution = body.resolution.trim();
      complaint.resolver =
        body.status === "new"
          ? null
          : { display_name: state.users.get(user.id).display_name };
      return complaintView(state, complaint);
    },
  },
  {
    method: "GET",
    path: "/api/staff/phishing-domains",
    handle(ctx) {
      requireStaff(ctx);
      return phishingBaseView(ctx.state);
    },
  },
  {
    method: "POST",
    path: "/api/staff/phishing-domains",
    body: {
      domain: text({ max: 2048, label: "Домен" }),
      note: text({ max: 64, label: "Заметка" }),
    },
    handle(ctx) {
      requireStaff(ctx);
      addPhishingDomain(ctx.state, ctx.body.domain, ctx.body.note.trim());
    },
  },
  {
    method: "DELETE",
    path: "/api/staff/phishing-domains/:domain",
    handle(ctx) {
      requireStaff(ctx);
      removePhishingDomain(ctx.state, ctx.params.domain);
    },
  },
];
