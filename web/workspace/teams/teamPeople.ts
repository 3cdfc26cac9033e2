import type { Channel, CommunityDetail } from "../../core/records/communities";
import type { VoiceParticipantLike } from "../../core/signedIn/features";

/** One person of the split dialog. */
export interface TeamPerson {
  id: string;
  name: string;
  avatar: string | null;
  pelkin: string | null;
  guest: boolean;
}

/** The people a channel would be split into: the room as the engine hears it for one's own. */
export function teamPeople(
  detail: Pick<CommunityDetail, "members">,
  channel: Channel,
  voiceChannelId: string | null,
  participants: readonly VoiceParticipantLike[],
): TeamPerson[] {
  const members = new Map((detail.members ?? []).map((m) => [m.user.id, m]));
  const inRoom =
    channel.id === voiceChannelId
      ? participants.map((p) => ({ id: p.identity, name: p.name }))
      : (channel.voice ?? []).map((o) => ({ id: o.user_id, name: o.name }));
  return inRoom.map(({ id, name }) => {
    const user = members.get(id)?.user;
    return {
      id,
      name: user?.display_name ?? (name || id),
      avatar: user?.avatar_url ?? null,
      pelkin: user?.pelkin ?? null,
      guest: user?.is_guest ?? false,
    };
  });
}
