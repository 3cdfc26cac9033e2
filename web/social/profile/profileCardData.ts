import {
  featuredBadge,
  memberPresence,
  badgeColor,
  BADGE_COLOR_NAMES,
  type BadgeRecord,
  type PresenceRecord,
  type Status,
} from "../../kit";
import {
  isCommunityOwner,
  isSystemRole,
  memberRoles,
} from "../../core/permissions";
import type { CommunityDetail, Member } from "../../core/records/communities";
import type { Profile } from "../../core/records/social";
import type { Me, SteamLink, UserSummary } from "../../core/records/users";

export interface CardVoice {
  channelName: string;
  onGo?: () => void;
}

export interface CardCall {
  label: string;
  onCall: () => void;
}

export interface CardRole {
  name: string;
  /** A fill from the badge palette, or null for a role without a colour. */
  color: string | null;
}

export type CardRelation = Pick<
  Profile,
  "friendship" | "blocked" | "can_dm" | "dm_problem" | "can_friend"
>;

export interface ProfileCardData {
  user: UserSummary;
  self: boolean;
  about: string;
  bannerColor: string | null;
  bannerUrl: string | null;
  steam: SteamLink | null;
  status: Status;
  presence: PresenceRecord;
  badge: BadgeRecord | null;
  roles: CardRole[];
  communityName: string | null;
  voice: CardVoice | null;
  call: CardCall | null;
  relation: CardRelation;
}

interface CardContext {
  detail: CommunityDetail | null;
  member: Member | null;
  me: Me;
  voice: CardVoice | null;
  call: CardCall | null;
}

const OWNER_ROLE: CardRole = { name: "Владелец", color: null };

function rolesOf(detail: CommunityDetail | null, member: Member | null) {
  if (!detail || !member) return [];
  const roles = memberRoles(detail, member)
    .filter((role) => !isSystemRole(role))
    .map((role) => ({
      name: role.name,
      color: (BADGE_COLOR_NAMES as string[]).includes(role.color)
        ? badgeColor(role.color).fill
        : null,
    }));
  return isCommunityOwner(detail, member) ? [OWNER_ROLE, ...roles] : roles;
}

/** What a profile card shows, from the profile and what the workspace knows about the person. */
export function profileCardData(
  profile: Profile,
  { detail, member, me, voice, call }: CardContext,
): ProfileCardData {
  const self = profile.user.id === me.id;
  const source: PresenceRecord = member ?? profile;
  const status = memberPresence(
    { presence: source.presence, online: source.presence !== "offline" },
    self ? me : null,
  );
  const presence: PresenceRecord = self
    ? {
        presence: source.presence,
        presence_since: source.presence_since,
        activity: me.activity,
      }
    : source;
  const user = member?.user ?? profile.user;
  return {
    user,
    self,
    about: profile.about,
    bannerColor: profile.banner_color,
    bannerUrl: profile.banner_url,
    steam: profile.steam,
    status,
    presence,
    badge: featuredBadge(user, detail?.community.id) ?? null,
    roles: rolesOf(detail, member),
    communityName: detail && member ? detail.community.name : null,
    voice,
    call,
    relation: {
      friendship: profile.friendship,
      blocked: profile.blocked,
      can_dm: profile.can_dm,
      dm_problem: profile.dm_problem,
      can_friend: profile.can_friend,
    },
  };
}
