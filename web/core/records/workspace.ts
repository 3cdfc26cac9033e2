import type { Channel } from "./communities";
import type { Iso, UserSummary } from "./users";

export interface GatherResult {
  moved: string[];
  invited: string[];
  offline?: string[];
  denied?: string[];
  full?: string[];
  recent?: string[];
  /** Only for a gathered party: the new party channel. */
  channel?: Channel;
}

export interface ChannelAccessRule {
  role_id: string;
  /** "hidden", "view", "listen", "full" or "custom". */
  level: string;
}

export interface SearchResult {
  channels: {
    id: string;
    community_id: string;
    community_name: string;
    name: string;
    kind: "voice" | "text";
  }[];
  people: { user: UserSummary; friend: boolean }[];
  messages: {
    id: string;
    author: UserSummary;
    snippet: string;
    channel_id: string;
    channel_name: string;
    community_id: string;
    community_name: string;
    created_at: Iso;
  }[];
}

export interface AuditEntry {
  id: string;
  actor: UserSummary;
  action: string;
  target_id: string | null;
  data: Record<string, unknown>;
  created_at: Iso;
}

export interface BanEntry {
  user: UserSummary;
  reason: string;
  until: Iso | null;
  by_id: string;
}

export interface TeamRequest {
  name: string;
  user_ids: string[];
}
