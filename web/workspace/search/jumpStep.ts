import type { RealtimeState } from "../../core/realtime";
import type { Channel } from "../../core/records/communities";

/** Where a jump goes: a channel, or a message in it. */
export interface JumpTarget {
  communityId: string;
  channelId: string;
  messageId?: string;
}

export const JUMP_PAGES_MAX = 20;

export const CHANNEL_GONE_TEXT = "Этот канал удалён или больше вам не доступен";
export const MESSAGE_GONE_TEXT = "Этого сообщения больше нет";
export const MESSAGE_TOO_OLD_TEXT = "Сообщение слишком старое, открыли канал";

export type JumpView = Pick<
  RealtimeState,
  "selectedId" | "detail" | "textChannelId" | "messages"
>;

export interface JumpJob {
  target: JumpTarget;
  /** The channel was opened; what is left is finding the message in it. */
  opened: boolean;
  /** Older pages asked for so far. */
  pages: number;
}

export type JumpStep =
  | { kind: "wait" }
  | { kind: "drop"; toast?: string }
  | { kind: "open"; channel: Channel; keep: boolean }
  | { kind: "found"; id: string }
  | { kind: "older" };

const WAIT: JumpStep = { kind: "wait" };

/** The next thing a jump does with the workspace as it is now. */
export function jumpStep(job: JumpJob, view: JumpView): JumpStep {
  const { target } = job;
  if (view.selectedId !== target.communityId) return { kind: "drop" };
  if (!job.opened) {
    if (view.detail?.community.id !== target.communityId) return WAIT;
    const channel = view.detail.channels.find((c) => c.id === target.channelId);
    if (!channel) return { kind: "drop", toast: CHANNEL_GONE_TEXT };
    return {
      kind: "open",
      channel,
      keep: target.messageId !== undefined && channel.my_access !== "view",
    };
  }
  const wanted = target.messageId;
  if (wanted === undefined || view.textChannelId !== target.channelId)
    return { kind: "drop" };
  const entry = view.messages;
  if (!entry || entry.loading) return WAIT;
  if (entry.items.some((m) => m.id === wanted))
    return { kind: "found", id: wanted };
  const oldest = entry.items[0];
  // Ids sort by time: once the oldest loaded message is older than the wanted one and the
  // wanted one is not among them, it is gone.
  if ((oldest && oldest.id < wanted) || !entry.hasMore)
    return { kind: "drop", toast: MESSAGE_GONE_TEXT };
  if (job.pages >= JUMP_PAGES_MAX)
    return { kind: "drop", toast: MESSAGE_TOO_OLD_TEXT };
  return { kind: "older" };
}
