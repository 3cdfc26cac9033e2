import type {
  QueueStatus,
  VoiceLagReport,
  VoiceLagResult,
  VoiceNodes,
  VoiceToken,
} from "../../records/voice";
import { apiPath } from "../paths";
import type { ApiTransport } from "../transport";

type Self = ApiTransport;

export const voiceEndpoints = {
  /** 423 means the channel is full. */
  voiceToken(this: Self, channelId: string, unreachable?: string) {
    const body = unreachable ? { unreachable } : undefined;
    return this.record<VoiceToken>(
      "POST",
      apiPath`/api/channels/${channelId}/voice`,
      body,
    );
  },
  joinQueue(this: Self, channelId: string) {
    return this.record<QueueStatus>(
      "POST",
      apiPath`/api/channels/${channelId}/queue`,
    );
  },
  leaveQueue(this: Self) {
    return this.request<void>("DELETE", "/api/channels/queue/me");
  },
  myQueue(this: Self) {
    return this.request<QueueStatus | null>("GET", "/api/channels/queue/me");
  },
  voiceNodes(this: Self, channelId: string) {
    return this.record<VoiceNodes>(
      "GET",
      apiPath`/api/channels/${channelId}/voice/nodes`,
    );
  },
  switchVoiceNode(this: Self, channelId: string, node: string) {
    return this.request<void>(
      "POST",
      apiPath`/api/channels/${channelId}/voice/node`,
      { node },
    );
  },
  voiceLag(this: Self, channelId: string, body: VoiceLagReport) {
    return this.record<VoiceLagResult>(
      "POST",
      apiPath`/api/channels/${channelId}/voice/lag`,
      body,
    );
  },
};
