import type { Channel, CommunityDetail } from "../../core/records/communities";
import type { VoiceParticipantLike } from "../../core/signedIn/features";

/** Where people are and what they are called, as the workspace sees it now. */
export interface PeopleLookup {
  channelOf(userId: string): string | null;
  reachable(userId: string): boolean;
  nameOf(userId: string): string;
  myParty: Channel | null;
}

export function peopleLookup(
  detail: CommunityDetail | null,
  meId: string,
  voiceChannelId: string | null,
  participants: readonly VoiceParticipantLike[],
): PeopleLookup {
  const members = new Map((detail?.members ?? []).map((m) => [m.user.id, m]));
  const channels = detail?.channels ?? [];
  const channelOf = (userId: string) => {
    if (voiceChannelId && participants.some((p) => p.identity === userId))
      return voiceChannelId;
    return (
      channels.find(
        (c) =>
          c.kind === "voice" &&
          (c.voice ?? []).some((o) => o.user_id === userId),
      )?.id ?? null
    );
  };
  return {
    channelOf,
    reachable: (userId) =>
      channelOf(userId) !== null || members.get(userId)?.online === true,
    nameOf: (userId) =>
      members.get(userId)?.user.display_name ??
      participants.find((p) => p.identity === userId)?.name ??
      "кто-то",
    myParty: channels.find((c) => c.temporary && c.created_by === meId) ?? null,
  };
}
