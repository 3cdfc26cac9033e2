import type {
  Channel,
  Community,
  CommunityDetail,
  Member,
  Role,
} from "../records/communities";
import type { Message } from "../records/messages";
import type { UserSummary } from "../records/users";

// Test helper: small records with every required field, overridable where a test cares.

export function user(id: string, over: Partial<UserSummary> = {}): UserSummary {
  return {
    id,
    display_name: id,
    handle: null,
    avatar_url: null,
    pelkin: null,
    is_guest: false,
    ...over,
  };
}

export function member(id: string, over: Partial<Member> = {}): Member {
  return {
    user: user(id),
    role: "member",
    roles: [],
    timeout_until: null,
    voice_muted: false,
    presence: "offline",
    presence_since: null,
    activity: null,
    online: false,
    ...over,
  };
}

export function role(id: string, over: Partial<Role> = {}): Role {
  return {
    id,
    name: id,
    color: "gray",
    permissions: 0,
    position: 0,
    hoist: false,
    system: null,
    ...over,
  };
}

export function community(
  id: string,
  over: Partial<Community> = {},
): Community {
  return {
    id,
    name: id,
    owner_id: "owner",
    afk_channel_id: null,
    afk_timeout_minutes: 15,
    ...over,
  };
}

export function channel(id: string, over: Partial<Channel> = {}): Channel {
  return {
    id,
    community_id: "c1",
    name: id,
    kind: "voice",
    position: 0,
    parent_id: null,
    command: false,
    temporary: false,
    created_by: "owner",
    user_limit: 0,
    my_access: "full",
    restricted: false,
    voice: [],
    ...over,
  };
}

export function detail(over: Partial<CommunityDetail> = {}): CommunityDetail {
  return {
    community: community("c1"),
    channels: [],
    roles: [],
    presence: [],
    members_version: "v1",
    member_count: 0,
    unread: {},
    mentions: {},
    ...over,
  };
}

export function message(id: string, over: Partial<Message> = {}): Message {
  return {
    id,
    channel_id: "t1",
    community_id: "c1",
    author: user("someone"),
    body: id,
    created_at: "2025-01-15T09:00:00.000Z",
    mentions: [],
    mention_everyone: false,
    links: [],
    ...over,
  };
}
