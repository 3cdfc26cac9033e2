import type { Activity, Iso, Presence, UserSummary } from "./users";

export interface Community {
  id: string;
  name: string;
  owner_id: string;
  afk_channel_id: string | null;
  afk_timeout_minutes: number;
  /** List entries only. */
  unread?: number;
  mentions?: number;
}

export interface VoiceOccupant {
  user_id: string;
  name: string;
  /** Set by the client: local ms when the occupant started connecting. */
  connecting?: number;
  /** Set by the client: local ms when the occupant joined. */
  joined?: number;
}

export interface Channel {
  id: string;
  community_id: string;
  name: string;
  kind: "voice" | "text";
  position: number;
  parent_id: string | null;
  command: boolean;
  temporary: boolean;
  created_by: string;
  /** 0 means no limit. */
  user_limit: number;
  /** "view", "listen"; anything else is full access. */
  my_access: string;
  restricted: boolean;
  voice: VoiceOccupant[];
}

export interface Role {
  id: string;
  name: string;
  color: string;
  permissions: number;
  position: number;
  hoist: boolean;
  system: "member" | "guest" | null;
}

export interface PresenceFields {
  presence?: Presence;
  presence_since: Iso | null;
  activity: Activity | null;
}

export interface PresenceUpdate extends PresenceFields {
  user_id: string;
  /** Absent for a friend's presence. */
  community_id?: string;
  online: boolean;
}

export interface Member extends PresenceFields {
  user: UserSummary;
  role: "owner" | "admin" | "member" | "guest";
  roles: string[];
  timeout_until: Iso | null;
  voice_muted: boolean;
  online: boolean;
}

export interface CommunityDetail {
  community: Community;
  channels: Channel[];
  roles: Role[];
  presence: PresenceUpdate[];
  members_version: string;
  member_count: number;
  unread: Record<string, number>;
  mentions: Record<string, number>;
  /** Filled by the client page by page; a first list the service may send is ignored. */
  members?: Member[];
  /** Set by the client once every member page is in. */
  members_complete?: boolean;
}

export interface MembersPage {
  members: Member[];
  version: string;
}

export interface InvitePreview {
  community_name: string;
  online_count: number;
  member_count: number;
  channel_name: string | null;
  channel_kind?: "voice" | "text";
}
