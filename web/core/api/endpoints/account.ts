import type {
  ClientLatest,
  HandleCheck,
  SteamStart,
  SteamTicketStatus,
} from "../../records/account";
import type {
  AuthResult,
  Badge,
  Me,
  PresencePatch,
  ProfilePatch,
} from "../../records/users";
import { apiPath } from "../paths";
import type { ApiTransport } from "../transport";

type Self = ApiTransport;

export const accountEndpoints = {
  register(this: Self, email: string, password: string, displayName: string) {
    return this.record<AuthResult>("POST", "/api/auth/register", {
      email,
      password,
      display_name: displayName,
    });
  },
  login(this: Self, email: string, password: string) {
    return this.record<AuthResult>("POST", "/api/auth/login", {
      email,
      password,
    });
  },
  forgotPassword(this: Self, email: string) {
    return this.request<void>("POST", "/api/auth/password/forgot", { email });
  },
  resetPassword(this: Self, email: string, code: string, password: string) {
    return this.record<AuthResult>("POST", "/api/auth/password/reset", {
      email,
      code,
      password,
    });
  },
  sendEmailCode(this: Self) {
    return this.request<void>("POST", "/api/auth/email/code");
  },
  verifyEmail(this: Self, code: string) {
    return this.record<Me>("POST", "/api/auth/email/verify", { code });
  },
  changeEmail(this: Self, email: string, password: string) {
    return this.record<Me>("POST", "/api/auth/email/change", {
      email,
      password,
    });
  },
  guest(this: Self, inviteCode: string, displayName: string) {
    return this.record<AuthResult>("POST", "/api/auth/guest", {
      invite_code: inviteCode,
      display_name: displayName,
    });
  },
  me(this: Self) {
    return this.record<Me>("GET", "/api/auth/me");
  },
  logout(this: Self) {
    return this.request<void>("POST", "/api/auth/logout");
  },
  updateProfile(this: Self, body: ProfilePatch) {
    return this.record<Me>("PATCH", "/api/auth/me", body);
  },
  betaWelcomeSeen(this: Self) {
    return this.record<Me>("POST", "/api/auth/me/beta-welcome");
  },
  uploadAvatar(this: Self, image: Blob) {
    return this.record<Me>("PUT", "/api/auth/me/avatar", image);
  },
  deleteAvatar(this: Self) {
    return this.record<Me>("DELETE", "/api/auth/me/avatar");
  },
  uploadBanner(this: Self, image: Blob) {
    return this.record<Me>("PUT", "/api/auth/me/banner", image);
  },
  deleteBanner(this: Self) {
    return this.record<Me>("DELETE", "/api/auth/me/banner");
  },
  checkHandle(this: Self, handle: string) {
    return this.record<HandleCheck>("GET", apiPath`/api/handles/${handle}`);
  },
  setPresence(this: Self, patch: PresencePatch) {
    return this.record<Me>("PUT", "/api/auth/me/presence", patch);
  },
  linkEmail(this: Self, email: string, password: string) {
    return this.record<Me>("POST", "/api/auth/email", { email, password });
  },
  fromSteam(this: Self, body: { name: true } | { avatar: true }) {
    return this.record<Me>("POST", "/api/auth/steam/from", body);
  },
  unlinkSteam(this: Self) {
    return this.record<Me>("DELETE", "/api/auth/steam");
  },
  steamStart(this: Self) {
    return this.record<SteamStart>("POST", "/api/auth/steam/start");
  },
  steamPoll(this: Self, ticket: string) {
    return this.record<SteamTicketStatus>(
      "GET",
      apiPath`/api/auth/steam/tickets/${ticket}`,
    );
  },
  myBadges(this: Self) {
    return this.record<Badge[]>("GET", "/api/auth/me/badges");
  },
  featureBadge(this: Self, badgeId: string | null) {
    return this.record<Me>("PUT", "/api/auth/me/badge", { badge_id: badgeId });
  },
  sendFeedback(this: Self, archive: Blob) {
    return this.record<{ id: number }>("POST", "/api/feedback", archive);
  },
  myFeedback(this: Self) {
    return this.request("GET", "/api/feedback/mine");
  },
  clientLatest(this: Self) {
    return this.record<ClientLatest>("GET", "/api/client/latest");
  },
};
