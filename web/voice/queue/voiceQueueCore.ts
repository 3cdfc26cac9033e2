import { ApiError } from "../../core/api/apiError";
import type { QueueStatus } from "../../core/records/voice";
import type { ChannelRef } from "../../core/signedIn/features";
import type { ToastOptions } from "../../kit";
import { loadQueueEntry, storeQueueEntry } from "./queueStorage";
import {
  placeFreeInVoiceText,
  placeFreeText,
  placeGoneText,
  QUEUE_AGAIN_LABEL,
  QUEUE_JOIN_FAILED_TEXT,
  QUEUE_LEAVE_FAILED_TEXT,
  queueClosedForYouText,
  queueClosedText,
  queuedInVoiceText,
  queuedText,
  TAKE_PLACE_LABEL,
} from "./queueTexts";

/** Where the user stands in one channel's queue. */
export interface QueueState {
  channel: ChannelRef;
  status: "waiting" | "offer";
  /** People ahead. */
  ahead: number;
  /** Unix ms when an offered place lapses; 0 while waiting. */
  until: number;
}

/** The service calls of the queue. */
export interface QueueApi {
  joinQueue(channelId: string): Promise<QueueStatus>;
  leaveQueue(): Promise<void>;
  myQueue(): Promise<QueueStatus | null>;
}

export interface VoiceQueueDeps {
  api: QueueApi;
  userId: string;
  inVoice: () => boolean;
  enter: (channel: ChannelRef) => void;
  /** Do not disturb: no sound. */
  quiet: () => boolean;
  onChange: (state: QueueState | null) => void;
  toast: (text: string, options?: ToastOptions) => void;
  playInvite: () => void;
  now?: () => number;
}

const GONE_TOAST_MS = 10_000;

/** A count from the service: anything not a finite number, or below 0, counts 0. */
const count = (value: unknown) =>
  typeof value === "number" && Number.isFinite(value) ? Math.max(0, value) : 0;

/**
 * The user's place in a voice channel's queue. Every action starts a new generation; an
 * answer that comes back after a newer action is dropped.
 */
export class VoiceQueueCore {
  private generation = 0;
  private current: QueueState | null = null;

  constructor(private readonly deps: VoiceQueueDeps) {}

  get state() {
    return this.current;
  }

  private now() {
    return this.deps.now?.() ?? Date.now();
  }

  private set(state: QueueState | null) {
    this.current = state;
    storeQueueEntry(
      state ? { userId: this.deps.userId, channel: state.channel } : null,
    );
    this.deps.onChange(state);
  }

  private begin() {
    this.generation += 1;
    return this.generation;
  }

  private clear() {
    this.begin();
    this.set(null);
  }

  private apply(channel: ChannelRef, answer: QueueStatus) {
    if (answer.status === "free") {
      this.clear();
      this.deps.enter(channel);
      return;
    }
    if (answer.status !== "waiting" && answer.status !== "offer") {
      this.closed(channel, answer.status);
      return;
    }
    const offer = answer.status === "offer";
    const seconds = count(answer.seconds);
    const shown = this.current;
    const fresh =
      offer && !(shown?.status === "offer" && shown.channel.id === channel.id);
    this.set({
      channel,
      status: offer ? "offer" : "waiting",
      ahead: count(answer.ahead),
      until: offer ? this.now() + seconds * 1000 : 0,
    });
    if (fresh) this.offered(channel, seconds);
  }

  private offered(channel: ChannelRef, seconds: number) {
    if (!this.deps.quiet()) this.deps.playInvite();
    if (!this.deps.inVoice()) {
      this.deps.toast(placeFreeText(channel.name), { kind: "success" });
      this.take();
      return;
    }
    // The kit keeps a toast of no duration until it is closed: a lapsed offer shows nothing.
    if (seconds <= 0) return;
    this.deps.toast(placeFreeInVoiceText(channel.name), {
      kind: "success",
      duration: seconds * 1000,
      action: {
        label: TAKE_PLACE_LABEL,
        onClick: () => {
          if (this.current?.channel.id === channel.id) this.take();
        },
      },
    });
  }

  async join(channel: ChannelRef) {
    const generation = this.begin();
    try {
      const answer = await this.deps.api.joinQueue(channel.id);
      if (generation !== this.generation) return;
      this.apply(channel, answer);
      if (answer.status === "waiting")
        this.deps.toast(
          this.deps.inVoice()
            ? queuedInVoiceText(channel.name)
            : queuedText(channel.name),
        );
    } catch (error) {
      if (generation !== this.generation) return;
      this.deps.toast(
        error instanceof ApiError ? error.message : QUEUE_JOIN_FAILED_TEXT,
        { kind: "error" },
      );
    }
  }

  take() {
    const state = this.current;
    if (!state) return;
    this.clear();
    this.deps.enter(state.channel);
  }

  async leave() {
    if (!this.current) return;
    this.clear();
    try {
      await this.deps.api.leaveQueue();
    } catch {
      this.deps.toast(QUEUE_LEAVE_FAILED_TEXT, { kind: "error" });
    }
  }

  entered(channelId: string) {
    if (this.current?.channel.id === channelId) this.clear();
  }

  /** Restores this user's stored queue as waiting and asks the service for the truth. */
  start() {
    const channel = loadQueueEntry(this.deps.userId);
    if (!channel) return;
    this.set({ channel, status: "waiting", ahead: 0, until: 0 });
    void this.resync(channel);
  }

  private async resync(channel: ChannelRef) {
    const generation = this.begin();
    try {
      const mine = await this.deps.api.myQueue();
      if (generation !== this.generation) return;
      if (mine && mine.channel_id === channel.id)
        return this.apply(channel, mine);
      if (mine) return this.clear();
      const again = await this.deps.api.joinQueue(channel.id);
      if (generation === this.generation) this.apply(channel, again);
    } catch (error) {
      if (generation !== this.generation) return;
      if (
        error instanceof ApiError &&
        error.status >= 400 &&
        error.status < 500 &&
        error.status !== 429
      ) {
        this.clear();
        this.deps.toast(queueClosedText(channel.name), { kind: "error" });
      }
    }
  }

  /** A socket event; only matters while queued. */
  onEvent(type: string, data: Record<string, unknown>) {
    const state = this.current;
    if (!state) return;
    if (type === "reconnected") {
      void this.resync(state.channel);
      return;
    }
    if (type !== "voice.queue" || data.channel_id !== state.channel.id) return;
    this.begin();
    const status = typeof data.status === "string" ? data.status : "";
    // Only waiting and offer keep the place; "free" here is not an answer to our asking, and
    // entering on it would pull the user into a channel nobody offered.
    if (status !== "waiting" && status !== "offer") {
      this.closed(state.channel, status);
      return;
    }
    this.apply(state.channel, {
      channel_id: state.channel.id,
      status,
      ahead: count(data.ahead),
      seconds: count(data.seconds),
    });
  }

  /** The place is gone: lapsed to the next one, or the queue closed for this user. */
  private closed(channel: ChannelRef, status: string) {
    this.clear();
    if (status === "expired")
      this.deps.toast(placeGoneText(channel.name), {
        duration: GONE_TOAST_MS,
        action: {
          label: QUEUE_AGAIN_LABEL,
          onClick: () => void this.join(channel),
        },
      });
    else this.deps.toast(queueClosedForYouText(channel.name));
  }
}
