import { COMPLAINT_REASONS, fileComplaint } from "../complaints.mjs";
import { fail } from "../http.mjs";
import { bool, oneOf } from "../rules.mjs";
import { blocked } from "../relations.mjs";
import { knownUser } from "../social.mjs";
import { text } from "../validate.mjs";
import { blockUser } from "./friends.mjs";

/** @type {import("../router.mjs").Route[]} */
export const complaintRoutes = [
  {
    method: "POST",
    path: "/api/users/:userId/complaints",
    // Named as the complaint dialog names them.
    body: {
      reason: { ...oneOf(COMPLAINT_REASONS), label: "Что случилось" },
      comment: text({ min: 0, max: 1000, label: "Подробности" }),
      url: text({ max: 2048, nullable: true, label: "Ссылка" }),
      block: { ...bool(), label: "Заодно заблокировать" },
    },
    handle(ctx) {
      const { state, user, params, body } = ctx;
      const target = knownUser(state, params.userId);
      if (target.id === user.id) throw fail(409, "Это вы");
      if (user.is_guest)
        throw fail(403, "Гости не могут жаловаться: заведите аккаунт");
      if (target.is_system)
        throw fail(409, "На системный аккаунт жаловаться нельзя");
      fileComplaint(state, {
        reporterId: user.id,
        targetId: target.id,
        reason: body.reason,
        comment: body.comment.trim(),
        url: body.url ?? null,
      });
      if (body.block && !blocked(state, user.id, target.id))
        blockUser(ctx, target.id);
      return { blocked: blocked(state, user.id, target.id) };
    },
  },
];
