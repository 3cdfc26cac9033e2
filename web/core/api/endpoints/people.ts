import type { Message } from "../../records/messages";
import type {
  ComplaintRequest,
  DmChat,
  FriendsList,
  Profile,
} from "../../records/social";
import type { UserSummary } from "../../records/users";
import type { SearchResult } from "../../records/workspace";
import { apiPath, withQuery } from "../paths";
import type { ApiTransport } from "../transport";

type Self = ApiTransport;

export const peopleEndpoints = {
  profile(this: Self, userId: string) {
    return this.record<Profile>("GET", apiPath`/api/users/${userId}/profile`);
  },
  profileByHandle(this: Self, handle: string) {
    return this.record<Profile>("GET", apiPath`/api/profiles/${handle}`);
  },
  friends(this: Self) {
    return this.record<FriendsList>("GET", "/api/friends");
  },
  addFriend(this: Self, body: { user_id: string }) {
    return this.record<FriendsList>("POST", "/api/friends", body);
  },
  acceptFriend(this: Self, userId: string) {
    return this.record<FriendsList>(
      "POST",
      apiPath`/api/friends/${userId}/accept`,
    );
  },
  removeFriend(this: Self, userId: string) {
    return this.record<FriendsList>("DELETE", apiPath`/api/friends/${userId}`);
  },
  blocks(this: Self) {
    return this.record<UserSummary[]>("GET", "/api/blocks");
  },
  block(this: Self, userId: string) {
    return this.record<UserSummary[]>("PUT", apiPath`/api/blocks/${userId}`);
  },
  unblock(this: Self, userId: string) {
    return this.record<UserSummary[]>("DELETE", apiPath`/api/blocks/${userId}`);
  },
  dms(this: Self) {
    return this.record<DmChat[]>("GET", "/api/dms");
  },
  openDm(this: Self, userId: string) {
    return this.record<DmChat>("POST", "/api/dms", { user_id: userId });
  },
  dmMessages(this: Self, chatId: string, before?: string) {
    return this.record<Message[]>(
      "GET",
      withQuery(apiPath`/api/dms/${chatId}/messages`, { before }),
    );
  },
  sendDm(this: Self, chatId: string, body: string) {
    return this.record<Message>("POST", apiPath`/api/dms/${chatId}/messages`, {
      body,
    });
  },
  readDm(this: Self, chatId: string, messageId: string) {
    return this.request<void>("POST", apiPath`/api/dms/${chatId}/read`, {
      message_id: messageId,
    });
  },
  dmTyping(this: Self, chatId: string) {
    return this.request<void>("POST", apiPath`/api/dms/${chatId}/typing`);
  },
  acceptDm(this: Self, chatId: string) {
    return this.record<DmChat>("POST", apiPath`/api/dms/${chatId}/accept`);
  },
  declineDm(this: Self, chatId: string) {
    return this.request<void>("POST", apiPath`/api/dms/${chatId}/decline`);
  },
  complain(this: Self, userId: string, body: ComplaintRequest) {
    return this.record<{ blocked: boolean }>(
      "POST",
      apiPath`/api/users/${userId}/complaints`,
      body,
    );
  },
  search(this: Self, q: string) {
    return this.record<SearchResult>("POST", "/api/search", { q });
  },
};
