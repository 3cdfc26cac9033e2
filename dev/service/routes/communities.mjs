import { fail } from "../http.mjs";
import { digits, text, uuid } from "../validate.mjs";
import { communityView, detailView, memberView } from "../views.mjs";

/** The community the caller belongs to, or the refusal. */
export function memberCommunity(state, user, communityId) {
  const community = state.communities.get(communityId);
  if (!community) throw fail(404, "Сообщество не найдено");
  if (!community.members.has(user.id))
    throw fail(403, "Вы не состоите в этом сообществе");
  return community;
}

/** @type {import("../router.mjs").Route[]} */
export const communityRoutes = [
  {
    method: "GET",
    path: "/api/communities",
    handle: ({ state, user }) =>
      state
        .communitiesOf(user.id)
        .map((community) => communityView(state, community, user.id)),
  },
  {
    method: "GET",
    path: "/api/communities/:communityId",
    handle: ({ state, user, params }) =>
      detailView(
        state,
        memberCommunity(state, user, params.communityId),
        user.id,
      ),
  },
  {
    method: "GET",
    path: "/api/communities/:communityId/members",
    query: {
      limit: digits({ min: 1, max: 500 }),
      version: text({ max: 64 }),
      after: uuid({ optional: true }),
    },
    handle({ state, user, params, query }) {
      const community = memberCommunity(state, user, params.communityId);
      // Ordered by user id, so the last id of a page is the cursor of the next one.
      const ids = [...community.members.keys()].sort();
      const from =
        query.after === undefined ? ids : ids.filter((id) => id > query.after);
      return {
        members: from
          .slice(0, Number(query.limit))
          .map((id) => memberView(state, id, community.members.get(id))),
        version: `v${community.membersVersion}`,
      };
    },
  },
];
