import { writeAudit } from "../audit.mjs";
import { channelFor } from "../channelAccess.mjs";
import { fail } from "../http.mjs";
import { requireRight } from "../permissions.mjs";
import { codePoints } from "../validate.mjs";
import { occupantsOf } from "../roomOccupants.mjs";
import { addTemporaryChannel, placesLeft, sendMove } from "../voiceMoves.mjs";

// Splitting a voice channel's room into two team channels under it, and bringing the teams
// back. The split right is the right to move the room's own people into its teams.

export const TEAM_NAME_MAX = 32;

/** Two teams, each a name of up to 32 characters and a list of people. @type {import("../validate.mjs").Rule} */
const twoTeams = {
  label: "Команды",
  check: (v) => {
    if (!Array.isArray(v) || v.length !== 2) return "ожидаются две команды";
    for (const team of v) {
      if (typeof team !== "object" || team === null) return "ожидается команда";
      if (typeof team.name !== "string" || team.name.trim() === "")
        return "у команды нет названия";
      if (codePoints(team.name.trim()) > TEAM_NAME_MAX)
        return `название не длиннее ${TEAM_NAME_MAX} символов`;
      if (
        !Array.isArray(team.user_ids) ||
        !team.user_ids.every((id) => typeof id === "string")
      )
        return "ожидается список людей";
      if (team.user_ids.length === 0)
        return "в каждой команде нужен хоть кто-то";
    }
    return null;
  },
};

function teamsOf(state, parent) {
  return state
    .channelsOf(parent.community_id)
    .filter((c) => c.parent_id === parent.id);
}

function splittable(ctx) {
  const { channel, community } = channelFor(
    ctx.state,
    ctx.user,
    ctx.params.channelId,
  );
  requireRight(community, ctx.user.id, "split_teams");
  if (channel.kind !== "voice") throw fail(409, "Это текстовый канал");
  return { channel, community };
}

/** @type {import("../router.mjs").Route[]} */
export const teamRoutes = [
  {
    method: "POST",
    path: "/api/channels/:channelId/split",
    body: { teams: twoTeams },
    handle(ctx) {
      const { channel, community } = splittable(ctx);
      if (channel.temporary || channel.command)
        throw fail(409, "Этот канал не делится на команды");
      if (teamsOf(ctx.state, channel).length > 0)
        throw fail(409, "Канал уже разделён: сначала соберите команды");
      const [a, b] = ctx.body.teams;
      const inRoom = new Set(
        occupantsOf(ctx.state, channel.id).map((o) => o.user_id),
      );
      const everyone = [...a.user_ids, ...b.user_ids];
      if (new Set(everyone).size !== everyone.length)
        throw fail(422, "Команды: один человек попал в обе команды");
      if (!everyone.every((id) => inRoom.has(id)))
        throw fail(422, "Команды: делить можно только тех, кто в канале");
      const moved = [];
      for (const team of [a, b]) {
        const name = team.name.trim();
        const teamChannel = addTemporaryChannel(
          ctx,
          community,
          name,
          channel.id,
        );
        for (const id of team.user_ids) {
          sendMove(ctx, teamChannel, id, channel, ctx.user);
          moved.push(id);
        }
      }
      writeAudit(ctx, community, "teams.split", channel.id, {
        teams: [a, b].map((team) => team.name.trim()),
      });
      return { moved, invited: [] };
    },
  },
  {
    method: "POST",
    path: "/api/channels/:channelId/regroup",
    handle(ctx) {
      const { channel, community } = splittable(ctx);
      const parent = channel.parent_id
        ? ctx.state.channels.get(channel.parent_id)
        : channel;
      if (!parent) throw fail(409, "Канала, от которого делились, больше нет");
      const teams = teamsOf(ctx.state, parent);
      if (teams.length === 0) throw fail(409, "Команд нет, собирать некого");
      const result = { moved: [], invited: [], full: [] };
      let places = placesLeft(ctx.state, parent, ctx.user.id);
      for (const team of teams)
        for (const { user_id } of occupantsOf(ctx.state, team.id)) {
          if (places <= 0) {
            result.full.push(user_id);
            continue;
          }
          places -= 1;
          sendMove(ctx, parent, user_id, team, ctx.user);
          result.moved.push(user_id);
        }
      writeAudit(ctx, community, "teams.regroup", parent.id, {});
      return result;
    },
  },
];
