import { writeAudit } from "../audit.mjs";
import { channelFor } from "../channelAccess.mjs";
import { isRegular } from "../channelRecord.mjs";
import { toUsers } from "../events.mjs";
import { fail } from "../http.mjs";
import {
  accessRulesOf,
  channelRights,
  holds,
  requireRight,
} from "../permissions.mjs";
import { channelView, seesChannel } from "../views.mjs";
import { dropFromVoice } from "../voiceRooms.mjs";

// A channel's access rules per role. Changing them changes what each member reaches, so
// each one hears the channel appear, change or vanish as it now is for them, and whoever
// may no longer enter its voice room is taken out of it.

const LEVELS = ["hidden", "view", "listen", "full"];
const MAX_RULES = 50;

/** @returns {import("../validate.mjs").Rule} */
const ruleList = () => ({
  check: (v) =>
    Array.isArray(v) &&
    v.length <= MAX_RULES &&
    v.every(
      (rule) =>
        typeof rule === "object" &&
        rule !== null &&
        typeof rule.role_id === "string" &&
        LEVELS.includes(rule.level),
    )
      ? null
      : `ожидается список {role_id, level} из ${LEVELS.join(", ")}`,
});

function managedChannel(ctx) {
  const found = channelFor(ctx.state, ctx.user, ctx.params.channelId);
  requireRight(found.community, ctx.user.id, "manage_channels");
  return found;
}

/** Fresh rule records with known roles only, one rule a role. */
function cleanRules(community, rules) {
  const seen = new Set();
  return rules.map(({ role_id, level }) => {
    if (!community.roles.some((r) => r.id === role_id))
      throw fail(404, "Роль не найдена");
    if (seen.has(role_id)) throw fail(422, "Одна роль: одно правило");
    seen.add(role_id);
    return { role_id, level };
  });
}

/** Each member's view of the channel, to compare before and after a change. */
function reachOf(state, community, channel) {
  return new Map(
    [...community.members.keys()].map((id) => [
      id,
      seesChannel(state, channel, id)
        ? JSON.stringify(channelView(state, channel, id))
        : null,
    ]),
  );
}

function announceReach(ctx, community, channel, before) {
  for (const [id, after] of reachOf(ctx.state, community, channel)) {
    const was = before.get(id);
    if (after === was) continue;
    if (after === null)
      toUsers(ctx, [id], "channel.deleted", {
        community_id: community.id,
        id: channel.id,
      });
    else
      toUsers(
        ctx,
        [id],
        was === null ? "channel.created" : "channel.updated",
        channelView(ctx.state, channel, id),
      );
    if (!holds(channelRights(ctx.state, channel, id), "connect"))
      dropFromVoice(ctx, community, id, "access", (c) => c.id === channel.id);
  }
}

/** The rules as the audit log tells them: role name -> level. */
function rulesByName(community, rules) {
  return Object.fromEntries(
    rules.map((rule) => [
      community.roles.find((r) => r.id === rule.role_id)?.name ?? rule.role_id,
      rule.level,
    ]),
  );
}

/** @type {import("../router.mjs").Route[]} */
export const accessRoutes = [
  {
    method: "GET",
    path: "/api/channels/:channelId/access",
    handle(ctx) {
      const { channel } = managedChannel(ctx);
      return { rules: accessRulesOf(ctx.state, channel.id) };
    },
  },
  {
    method: "PUT",
    path: "/api/channels/:channelId/access",
    body: { rules: ruleList() },
    handle(ctx) {
      const { channel, community } = managedChannel(ctx);
      // A party or a team channel reaches whoever its maker brings in; it has no rules.
      if (!isRegular(channel))
        throw fail(409, "Доступ по ролям бывает только у обычного канала");
      const rules = cleanRules(community, ctx.body.rules);
      const before = reachOf(ctx.state, community, channel);
      if (rules.length === 0) ctx.state.channelAccess.delete(channel.id);
      else ctx.state.channelAccess.set(channel.id, rules);
      writeAudit(ctx, community, "channel.access", channel.id, {
        name: channel.name,
        rules: rulesByName(community, rules),
      });
      announceReach(ctx, community, channel, before);
    },
  },
];
