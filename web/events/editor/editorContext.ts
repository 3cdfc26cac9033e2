import type { Event, EventInvite } from "../../core/records/events";
import type {
  Channel,
  CommunityDetail,
  Member,
  Role,
} from "../../core/records/communities";

/** What the editor knows of the community it plans in. */
export interface EditorContext {
  meId: string;
  voiceChannels: readonly Channel[];
  textChannels: readonly Channel[];
  roles: readonly Role[];
  members: readonly Member[];
  communityId: string;
  /** The user's own events in every community, for clashes. */
  mine: readonly Event[];
  /** This community's events, for clashes in the same channel. */
  here: readonly Event[];
  communityName: (communityId: string) => string;
  /** How many the invitation calls; the whole community counts every member, loaded or not. */
  invitedCount: (invite: EventInvite) => number;
  /** How many of the invited cannot see the voice channel. */
  reach: (invite: EventInvite, channelId: string) => Promise<number>;
}

export function editorContext(
  d: CommunityDetail,
  meId: string,
  reach: EditorContext["reach"],
  lists: Pick<EditorContext, "mine" | "here" | "communityName">,
): EditorContext {
  return {
    ...lists,
    meId,
    members: d.members ?? [],
    communityId: d.community.id,
    voiceChannels: d.channels.filter((c) => c.kind === "voice"),
    textChannels: d.channels.filter((c) => c.kind === "text"),
    roles: d.roles,
    reach,
    invitedCount: (invite) =>
      invite.all ? d.member_count : invitedIds(d, invite).length,
  };
}

/** The loaded members an invitation calls: all, or those named and those holding a named role. */
export function invitedIds(
  d: CommunityDetail,
  invite: EventInvite,
): readonly string[] {
  return (d.members ?? [])
    .filter(
      (m) =>
        invite.all ||
        invite.users.includes(m.user.id) ||
        m.roles.some((r) => invite.roles.includes(r)),
    )
    .map((m) => m.user.id);
}
