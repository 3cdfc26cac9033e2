import { channelFor } from "../channelAccess.mjs";
import { isInvited, mayCreateEvents } from "../eventRecords.mjs";
import { fail } from "../http.mjs";
import { channelRights, holds } from "../permissions.mjs";
import { idList } from "../rules.mjs";
import { uuid } from "../validate.mjs";
import { memberCommunity } from "./communities.mjs";

// Before an event is saved, its editor asks how many of those it calls could not see the
// chosen voice channel.

/** @returns {import("../validate.mjs").Rule} */
const inviteRule = () => {
  const ids = idList({ max: 500 });
  return {
    label: "Кого зовём",
    check: (v) =>
      typeof v !== "object" || v === null || typeof v.all !== "boolean"
        ? "ожидается объект"
        : (ids.check(v.roles) ?? ids.check(v.users)),
  };
};

/** @type {import("../router.mjs").Route[]} */
export const eventReachRoutes = [
  {
    method: "POST",
    path: "/api/communities/:communityId/events/reach",
    body: {
      invite: inviteRule(),
      channel_id: uuid({ label: "Голосовой канал" }),
    },
    handle({ state, user, params, body }) {
      const community = memberCommunity(state, user, params.communityId);
      if (!mayCreateEvents(community, user.id))
        throw fail(403, "Недостаточно прав");
      const { channel } = channelFor(state, user, body.channel_id);
      if (channel.community_id !== community.id || channel.kind !== "voice")
        throw fail(422, "Голосовой канал: нет такого канала в сообществе");
      const event = { invite: body.invite };
      const blind = [...community.members.keys()].filter(
        (id) =>
          isInvited(community, event, id) &&
          !holds(channelRights(state, channel, id), "view_channel"),
      ).length;
      return { blind };
    },
  },
];
