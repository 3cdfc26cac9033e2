import type { EventInvite } from "../../core/records/events";
import type {
  Channel,
  CommunityDetail,
  Role,
} from "../../core/records/communities";

/** What the editor knows of the community it plans in. */
export interface EditorContext {
  meId: string;
  voiceChannels: readonly Channel[];
  textChannels: readonly Channel[];
  roles: readonly Role[];
  invitedCount: (invite: EventInvite) => number;
  /** How many of the invited cannot see the voice channel. */
  reach: (invite: EventInvite, channelId: string) => Promise<number>;
}

export function editorContext(
  d: CommunityDetail,
  meId: string,
  reach: EditorContext["reach"],
): EditorContext {
  const members = d.members ?? [];
  return {
    meId,
    voiceChannels: d.channels.filter((c) => c.kind === "voice"),
    textChannels: d.channels.filter((c) => c.kind === "text"),
    roles: d.roles,
    reach,
    invitedCount: (invite) =>
      invite.all
        ? d.member_count
        : members.filter(
            (m) =>
              invite.users.includes(m.user.id) ||
              m.roles.some((r) => invite.roles.includes(r)),
          ).length,
  };
}
