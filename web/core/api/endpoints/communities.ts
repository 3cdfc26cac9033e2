import type {
  Channel,
  Community,
  CommunityDetail,
  InvitePreview,
  MembersPage,
  Role,
} from "../../records/communities";
import type { Badge } from "../../records/users";
import type {
  AuditEntry,
  BanEntry,
  GatherResult,
} from "../../records/workspace";
import { apiPath, withQuery } from "../paths";
import type { ApiTransport } from "../transport";

type Self = ApiTransport;

/** The idle timeouts the workspace offers for AFK moving. */
export const AFK_TIMEOUT_MINUTES = [5, 15, 30, 60] as const;

const MEMBERS_PAGE = 500;
const AUDIT_PAGE = 50;
const INVITE_HOURS = 168;

export type RoleRequest = Pick<
  Role,
  "name" | "color" | "permissions" | "hoist"
>;
export type BadgeRequest = Pick<
  Badge,
  "name" | "description" | "icon" | "color"
>;
export type WhisperTarget = { channel_id: string } | { role_id: string };
export interface WhisperGrant {
  rooms: { room: string; [field: string]: unknown }[];
}

export const communityEndpoints = {
  communities(this: Self) {
    return this.record<Community[]>("GET", "/api/communities");
  },
  createCommunity(this: Self, name: string) {
    return this.record<Community>("POST", "/api/communities", { name });
  },
  community(this: Self, communityId: string) {
    return this.record<CommunityDetail>(
      "GET",
      apiPath`/api/communities/${communityId}`,
    );
  },
  communityMembers(
    this: Self,
    communityId: string,
    version: string,
    after?: string,
    limit = MEMBERS_PAGE,
  ) {
    const path = withQuery(apiPath`/api/communities/${communityId}/members`, {
      limit,
      version,
      after,
    });
    return this.record<MembersPage>("GET", path);
  },
  renameCommunity(this: Self, communityId: string, name: string) {
    return this.request<void>(
      "PATCH",
      apiPath`/api/communities/${communityId}`,
      { name },
    );
  },
  deleteCommunity(this: Self, communityId: string) {
    return this.request<void>(
      "DELETE",
      apiPath`/api/communities/${communityId}`,
    );
  },
  setAfk(
    this: Self,
    communityId: string,
    channelId: string | null,
    timeoutMinutes: number,
  ) {
    const body = { channel_id: channelId, timeout_minutes: timeoutMinutes };
    return this.request<void>(
      "PUT",
      apiPath`/api/communities/${communityId}/afk`,
      body,
    );
  },
  goAfk(this: Self, communityId: string) {
    return this.request<void>(
      "POST",
      apiPath`/api/communities/${communityId}/afk/me`,
    );
  },
  setRole(this: Self, communityId: string, userId: string, role: string) {
    return this.request<void>(
      "PATCH",
      apiPath`/api/communities/${communityId}/members/${userId}`,
      { role },
    );
  },
  createRole(this: Self, communityId: string, body: RoleRequest) {
    return this.record<Role>(
      "POST",
      apiPath`/api/communities/${communityId}/roles`,
      body,
    );
  },
  editRole(
    this: Self,
    communityId: string,
    roleId: string,
    body: Partial<Role>,
  ) {
    return this.request<void>(
      "PATCH",
      apiPath`/api/communities/${communityId}/roles/${roleId}`,
      body,
    );
  },
  deleteRole(this: Self, communityId: string, roleId: string) {
    return this.request<void>(
      "DELETE",
      apiPath`/api/communities/${communityId}/roles/${roleId}`,
    );
  },
  orderRoles(this: Self, communityId: string, roleIds: string[]) {
    return this.request<void>(
      "PUT",
      apiPath`/api/communities/${communityId}/roles/order`,
      { role_ids: roleIds },
    );
  },
  setMemberRoles(
    this: Self,
    communityId: string,
    userId: string,
    roleIds: string[],
  ) {
    const path = apiPath`/api/communities/${communityId}/members/${userId}/roles`;
    return this.request<void>("PUT", path, { role_ids: roleIds });
  },
  auditLog(this: Self, communityId: string, before?: string) {
    const path = withQuery(apiPath`/api/communities/${communityId}/audit`, {
      limit: AUDIT_PAGE,
      before,
    });
    return this.record<AuditEntry[]>("GET", path);
  },
  removeMember(this: Self, communityId: string, userId: string) {
    return this.request<void>(
      "DELETE",
      apiPath`/api/communities/${communityId}/members/${userId}`,
    );
  },
  moderateVoice(
    this: Self,
    communityId: string,
    userId: string,
    action: string,
    channelId: string | null,
  ) {
    const path = apiPath`/api/communities/${communityId}/members/${userId}/voice`;
    return this.request<void>("POST", path, { action, channel_id: channelId });
  },
  banMember(
    this: Self,
    communityId: string,
    userId: string,
    reason: string,
    days: number | null,
  ) {
    const path = apiPath`/api/communities/${communityId}/members/${userId}/ban`;
    return this.request<void>("POST", path, { reason, days });
  },
  bans(this: Self, communityId: string) {
    return this.record<BanEntry[]>(
      "GET",
      apiPath`/api/communities/${communityId}/bans`,
    );
  },
  unban(this: Self, communityId: string, userId: string) {
    return this.request<void>(
      "DELETE",
      apiPath`/api/communities/${communityId}/bans/${userId}`,
    );
  },
  timeoutMember(
    this: Self,
    communityId: string,
    userId: string,
    minutes: number,
  ) {
    const path = apiPath`/api/communities/${communityId}/members/${userId}/timeout`;
    return this.request<void>("POST", path, { minutes });
  },
  communityBadges(this: Self, communityId: string) {
    return this.record<Badge[]>(
      "GET",
      apiPath`/api/communities/${communityId}/badges`,
    );
  },
  createBadge(this: Self, communityId: string, body: BadgeRequest) {
    return this.record<Badge>(
      "POST",
      apiPath`/api/communities/${communityId}/badges`,
      body,
    );
  },
  deleteBadge(this: Self, communityId: string, badgeId: string) {
    return this.request<void>(
      "DELETE",
      apiPath`/api/communities/${communityId}/badges/${badgeId}`,
    );
  },
  awardBadge(this: Self, communityId: string, userId: string, badgeId: string) {
    return this.record<Badge>(
      "PUT",
      apiPath`/api/communities/${communityId}/members/${userId}/badges/${badgeId}`,
    );
  },
  revokeBadge(
    this: Self,
    communityId: string,
    userId: string,
    badgeId: string,
  ) {
    return this.record<Badge>(
      "DELETE",
      apiPath`/api/communities/${communityId}/members/${userId}/badges/${badgeId}`,
    );
  },
  createInvite(this: Self, communityId: string) {
    const body = { expires_in_hours: INVITE_HOURS };
    return this.record<{ code: string }>(
      "POST",
      apiPath`/api/communities/${communityId}/invites`,
      body,
    );
  },
  invitePreview(this: Self, code: string, channel?: string) {
    return this.record<InvitePreview>(
      "GET",
      withQuery(apiPath`/api/invites/${code}`, { channel }),
    );
  },
  joinInvite(this: Self, code: string) {
    return this.record<Community>("POST", apiPath`/api/invites/${code}/join`);
  },
  createParty(this: Self, communityId: string) {
    return this.record<Channel>(
      "POST",
      apiPath`/api/communities/${communityId}/party`,
    );
  },
  gatherParty(this: Self, communityId: string, userIds: string[]) {
    const path = apiPath`/api/communities/${communityId}/party/gather`;
    return this.record<GatherResult>("POST", path, { user_ids: userIds });
  },
  whisper(this: Self, communityId: string, body: WhisperTarget) {
    return this.record<WhisperGrant>(
      "POST",
      apiPath`/api/communities/${communityId}/whisper`,
      body,
    );
  },
};
