import { toUsers } from "../events.mjs";
import { fail } from "../http.mjs";
import { channelRights, holds, NO_RIGHT_TEXT } from "../permissions.mjs";
import { roomIsFull } from "../voiceRooms.mjs";
import { seatOf } from "../voiceMoves.mjs";
import { memberCommunity } from "./communities.mjs";

// The client notices that its user has been away long enough and asks to be moved; the
// service tells that user's clients to go to the AFK channel, and their new voice grant
// moves them there (the room they leave hears it from the media server as usual).

/** @type {import("../router.mjs").Route[]} */
export const afkRoutes = [
  {
    method: "POST",
    path: "/api/communities/:communityId/afk/me",
    handle(ctx) {
      const { state, user } = ctx;
      const community = memberCommunity(state, user, ctx.params.communityId);
      const afk = state.channels.get(community.afk_channel_id ?? "");
      if (!afk || afk.community_id !== community.id)
        throw fail(409, "В сообществе нет канала AFK");
      const from = seatOf(state, community.id, user.id);
      if (from === null) throw fail(409, "Вы не в голосовом канале");
      if (from.id === afk.id) throw fail(409, "Вы уже в канале AFK");
      // The move is a join like any other: the AFK room's rules and limit hold for it too.
      const rights = channelRights(state, afk, user.id);
      if (!holds(rights, "view_channel") || !holds(rights, "connect"))
        throw fail(403, NO_RIGHT_TEXT);
      if (roomIsFull(state, afk, user.id))
        throw fail(423, "Канал AFK заполнен");
      toUsers(ctx, [user.id], "voice.move", {
        community_id: community.id,
        channel_id: afk.id,
        channel_name: afk.name,
        reason: "afk",
        by: null,
        by_id: null,
        from_channel_id: from.id,
        from_channel_name: from.name,
      });
    },
  },
];
