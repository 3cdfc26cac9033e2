import type { ApiClient } from "../api/apiClient";
import type { Channel, CommunityDetail } from "../records/communities";
import { isChannelFullError } from "./channelFull";
import type {
  ChannelRef,
  SignedInQueue,
  SignedInSideVoice,
  SignedInVoice,
} from "./features";
import { clearLastVoice } from "./lastVoice";

export interface VoiceJoinerDeps {
  api: ApiClient;
  // Read at each step: the hooks behind them hand out a fresh object every render.
  voice: () => SignedInVoice;
  side: () => SignedInSideVoice | null;
  queue: () => SignedInQueue | null;
  detail: () => CommunityDetail | null;
  setCurrent: (channel: Channel) => void;
  setPending: (channel: Channel | null) => void;
  onChannelFull: (channel: ChannelRef) => void;
  reportError: (error: unknown) => void;
}

/**
 * A channel known only by reference: shown while the real one is fetched, and what a
 * feature hands to the join for a channel of a community that is not loaded.
 */
export function stubChannel(ref: ChannelRef): Channel {
  return {
    ...ref,
    kind: "voice",
    position: 0,
    parent_id: null,
    command: false,
    temporary: false,
    created_by: "",
    user_limit: 0,
    my_access: "",
    restricted: false,
    voice: [],
  };
}

/**
 * Every way into or out of voice goes through here. Each join and leave takes the next
 * number, and a join whose number is no longer the latest stops at its next step, so the
 * newest choice wins however the answers interleave.
 */
export class VoiceJoiner {
  private seq = 0;

  constructor(private readonly deps: VoiceJoinerDeps) {}

  private next(): number {
    this.seq += 1;
    return this.seq;
  }

  private latest(n: number): boolean {
    return n === this.seq;
  }

  join = (channel: Channel): Promise<void> => {
    if (channel.command) {
      this.deps.side()?.listenCommand(channel);
      return Promise.resolve();
    }
    return this.joinNumbered(channel, this.next());
  };

  leave = async (): Promise<void> => {
    this.next();
    this.deps.setPending(null);
    clearLastVoice();
    await this.deps.voice().disconnect();
  };

  private async joinNumbered(channel: Channel, n: number): Promise<void> {
    const deps = this.deps;
    const api = deps.api;
    deps.setPending(channel);
    try {
      const grant = await api.voiceToken(channel.id);
      if (!this.latest(n)) return;
      await deps.voice().disconnect();
      if (!this.latest(n)) return;
      deps.queue()?.entered(channel.id);
      deps.setCurrent(channel);
      await deps.voice().connect(grant.url, grant.token, {
        urls: grant.urls,
        refresh: (unreachable) => api.voiceToken(channel.id, unreachable),
      });
    } catch (error) {
      if (!this.latest(n)) return;
      if (isChannelFullError(error)) deps.onChannelFull(channel);
      else deps.reportError(error);
    } finally {
      if (this.latest(n)) deps.setPending(null);
    }
  }

  private shownFor(ref: ChannelRef): Channel | null {
    const loaded = this.deps
      .detail()
      ?.channels.find((c) => c.id === ref.id && c.kind === "voice");
    return loaded ?? (ref.name ? stubChannel(ref) : null);
  }

  private async fetchChannel(ref: ChannelRef): Promise<Channel | null> {
    const detail = await this.deps.api.community(ref.community_id);
    return (
      detail.channels.find((c) => c.id === ref.id && c.kind === "voice") ?? null
    );
  }

  /**
   * Joins a channel named by reference with its fresh record; `onFound` runs before the
   * join. Resolves with the channel found, or null when it no longer exists.
   */
  joinByRef = async (
    ref: ChannelRef,
    onFound?: (channel: Channel) => void,
  ): Promise<Channel | null> => {
    if (this.shownFor(ref)?.command) {
      const fresh = await this.fetchChannel(ref);
      if (fresh) void this.join(fresh);
      return fresh;
    }
    const n = this.next();
    this.deps.setPending(this.shownFor(ref));
    let fresh: Channel | null;
    try {
      fresh = await this.fetchChannel(ref);
    } catch (error) {
      if (this.latest(n)) this.deps.setPending(null);
      throw error;
    }
    if (!this.latest(n)) return fresh;
    if (!fresh) {
      this.deps.setPending(null);
      return null;
    }
    onFound?.(fresh);
    if (fresh.command) {
      this.deps.setPending(null);
      this.deps.side()?.listenCommand(fresh);
    } else await this.joinNumbered(fresh, n);
    return fresh;
  };
}
