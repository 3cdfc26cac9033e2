import { activeBan } from "../bans.mjs";
import { fail } from "../http.mjs";
import { uuid } from "../validate.mjs";
import { toMembers } from "../events.mjs";
import { communityView, memberView } from "../views.mjs";

function inviteOf(state, code) {
  const invite = state.invites.get(code);
  if (!invite || (invite.expires_at ?? Infinity) < Date.now())
    throw fail(404, "Приглашение не найдено или истекло");
  return { invite, community: state.communities.get(invite.community_id) };
}

/** @type {import("../router.mjs").Route[]} */
export const inviteRoutes = [
  {
    method: "GET",
    path: "/api/invites/:code",
    // Shown on the sign-in screen, before there is a token.
    auth: "optional",
    query: { channel: uuid({ optional: true }) },
    handle({ state, params, query }) {
      const { community } = inviteOf(state, params.code);
      const channel =
        query.channel === undefined ? null : state.channels.get(query.channel);
      const inCommunity =
        channel && channel.community_id === community.id ? channel : null;
      const ids = [...community.members.keys()];
      return {
        community_name: community.name,
        online_count: ids.filter((id) => state.online.has(id)).length,
        member_count: ids.length,
        channel_name: inCommunity ? inCommunity.name : null,
        ...(inCommunity ? { channel_kind: inCommunity.kind } : {}),
      };
    },
  },
  {
    method: "POST",
    path: "/api/invites/:code/join",
    handle(ctx) {
      const { state, user, params } = ctx;
      const { community } = inviteOf(state, params.code);
      if (activeBan(state, community.id, user.id))
        throw fail(403, "Вас забанили в этом сообществе");
      if (!community.members.has(user.id)) {
        state.addMember(community, user.id, user.is_guest ? "guest" : "member");
        toMembers(ctx, community, "member.joined", {
          ...memberView(state, user.id, community.members.get(user.id)),
          community_id: community.id,
        });
      }
      return communityView(state, community, user.id);
    },
  },
];
