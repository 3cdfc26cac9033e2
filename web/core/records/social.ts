import type { PresenceFields } from "./communities";
import type { Message } from "./messages";
import type { Iso, SteamLink, UserSummary } from "./users";

export interface FriendEntry extends PresenceFields {
  user: UserSummary;
  mutual_communities: string[];
}

export interface FriendsList {
  friends: FriendEntry[];
  incoming: FriendEntry[];
  outgoing: FriendEntry[];
}

export interface Profile extends PresenceFields {
  user: UserSummary;
  about: string;
  banner_color: string | null;
  banner_url: string | null;
  steam: SteamLink | null;
  friendship: "friends" | "incoming" | "outgoing" | "self" | "none";
  blocked: boolean;
  can_dm: boolean;
  dm_problem: string | null;
  can_friend: boolean;
  /** The names of the communities both are in; older services leave it out. */
  mutual_communities?: string[];
}

export interface DmChat extends PresenceFields {
  id: string;
  user: UserSummary;
  last_message: Message | null;
  last_message_at: Iso;
  unread: number;
  request: "incoming" | "outgoing" | null;
  user_created_at: Iso;
  mutual_communities: string[];
  mutual_friends: number;
  can_write: boolean;
  write_problem: string | null;
}

export interface ComplaintRequest {
  reason: string;
  comment: string;
  url: string | null;
  block: boolean;
}
