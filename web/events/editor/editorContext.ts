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

/**
 * Voice channels an event may meet in: not temporary (they go when empty), not command
 * channels (joining one only listens to it), and not those the user may only look at.
 */
export const eventVoiceChannels = (d: CommunityDetail): Channel[] =>
  d.channels.filter(
    (c) =>
      c.kind === "voice" &&
      !c.temporary &&
      !c.command &&
      c.my_access !== "view",
  );

/** Text channels the user may write in, for the event's card. */
export const eventTextChannels = (d: CommunityDetail): Channel[] =>
  d.channels.filter(
    (c) =>
      c.kind === "text" && c.my_access !== "view" && c.my_access !== "listen",
  );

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
    voiceChannels: eventVoiceChannels(d),
    textChannels: eventTextChannels(d),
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
