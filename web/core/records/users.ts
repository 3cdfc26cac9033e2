// Records as the service sends them: snake_case fields, ids as texts, times as ISO 8601 texts.
// They are never mutated; a changed record replaces the old one whole.

export type Iso = string;

/** A custom status. */
export interface Activity {
  text: string;
  icon: string | null;
  until: Iso | null;
}

export interface Badge {
  id: string;
  name: string;
  description: string;
  color: string;
  icon: string;
  community_id: string | null;
  community_name?: string;
  /** Only in a community's own badge lists. */
  holders?: string[];
}

export interface UserSummary {
  id: string;
  display_name: string;
  handle: string | null;
  avatar_url: string | null;
  pelkin: string | null;
  is_guest: boolean;
  is_system?: boolean;
  badge?: Badge | null;
}

export interface SteamLink {
  steam_id: string;
  name: string | null;
  avatar_url: string | null;
}

export type AccountStatus = "online" | "away" | "dnd" | "invisible";
export type Presence = "online" | "away" | "dnd" | "offline";

export interface Me extends Omit<UserSummary, "is_system"> {
  handle_auto: boolean;
  handle_next_change_at: Iso | null;
  about: string;
  banner_url: string | null;
  banner_color: string | null;
  email: string | null;
  email_verified: boolean;
  mail_enabled: boolean;
  steam: SteamLink | null;
  status?: AccountStatus;
  status_since: Iso | null;
  activity: Activity | null;
  auto_away?: boolean;
  dm_policy?: "everyone" | "communities" | "friends";
  friend_policy?: "everyone" | "communities" | "nobody";
  steam_visibility?: "all" | "friends" | "none";
  beta: boolean;
  beta_welcome_seen: boolean;
}

export interface AuthResult {
  token: string;
  user: Me;
}

/** The fields a presence change sends; each optional. */
export interface PresencePatch {
  status?: AccountStatus;
  activity?: Activity | null;
  auto_away?: boolean;
}

/** What a profile editor may change in one call. */
export type ProfilePatch = Partial<
  Pick<
    Me,
    | "display_name"
    | "handle"
    | "about"
    | "banner_color"
    | "pelkin"
    | "dm_policy"
    | "friend_policy"
    | "steam_visibility"
  >
>;
