import type { Channel } from "../../records/communities";
import type { Message } from "../../records/messages";
import type {
  ChannelAccessRule,
  GatherResult,
  TeamRequest,
} from "../../records/workspace";
import { apiPath, withQuery } from "../paths";
import type { ApiTransport } from "../transport";

type Self = ApiTransport;

export type ChannelPatch =
  { name: string } | { command: boolean } | { user_limit: number };

export const channelEndpoints = {
  channel(this: Self, channelId: string) {
    return this.record<Channel>("GET", apiPath`/api/channels/${channelId}`);
  },
  createChannel(
    this: Self,
    communityId: string,
    name: string,
    kind: Channel["kind"],
    userLimit = 0,
  ) {
    // No limit is the service's default, so it is left out rather than sent as 0.
    const body =
      userLimit === 0 ? { name, kind } : { name, kind, user_limit: userLimit };
    return this.record<Channel>(
      "POST",
      apiPath`/api/communities/${communityId}/channels`,
      body,
    );
  },
  updateChannel(this: Self, channelId: string, body: ChannelPatch) {
    return this.request<void>(
      "PATCH",
      apiPath`/api/channels/${channelId}`,
      body,
    );
  },
  deleteChannel(this: Self, channelId: string) {
    return this.request<void>("DELETE", apiPath`/api/channels/${channelId}`);
  },
  channelAccess(this: Self, channelId: string) {
    return this.record<{ rules: ChannelAccessRule[] }>(
      "GET",
      apiPath`/api/channels/${channelId}/access`,
    );
  },
  setChannelAccess(this: Self, channelId: string, rules: ChannelAccessRule[]) {
    return this.request<void>(
      "PUT",
      apiPath`/api/channels/${channelId}/access`,
      { rules },
    );
  },
  gatherToChannel(this: Self, channelId: string, userIds: string[]) {
    return this.record<GatherResult>(
      "POST",
      apiPath`/api/channels/${channelId}/gather`,
      { user_ids: userIds },
    );
  },
  splitChannel(this: Self, channelId: string, teams: TeamRequest[]) {
    return this.record<GatherResult>(
      "POST",
      apiPath`/api/channels/${channelId}/split`,
      { teams },
    );
  },
  regroupChannel(this: Self, channelId: string) {
    return this.record<GatherResult>(
      "POST",
      apiPath`/api/channels/${channelId}/regroup`,
    );
  },
  messages(this: Self, channelId: string, before?: string) {
    return this.record<Message[]>(
      "GET",
      withQuery(apiPath`/api/channels/${channelId}/messages`, { before }),
    );
  },
  sendMessage(this: Self, channelId: string, body: string) {
    return this.request<void>(
      "POST",
      apiPath`/api/channels/${channelId}/messages`,
      { body },
    );
  },
  markRead(this: Self, channelId: string, messageId: string) {
    return this.request<void>(
      "POST",
      apiPath`/api/channels/${channelId}/read`,
      { message_id: messageId },
    );
  },
  typing(this: Self, channelId: string) {
    return this.request<void>(
      "POST",
      apiPath`/api/channels/${channelId}/typing`,
    );
  },
};
