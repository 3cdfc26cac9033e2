import {
  channel as channelRecord,
  community,
  detail as detailRecord,
  message,
} from "../../core/realtime/testRecords";
import type { MessagesEntry } from "../../core/realtime";
import type { Channel, CommunityDetail } from "../../core/records/communities";
import type { JumpView } from "./jumpStep";

// For tests: the part of the realtime state a jump reads and drives, over a channel history
// that older pages come from, a page at a time, the way the service sends them.

const PAGE = 50;

export const historyId = (n: number) => `m${String(n).padStart(5, "0")}`;

export function fakeJumpWs(options: {
  channels: Channel[];
  /** Messages in the text channel "t1", oldest first. */
  history: number;
  selectedId?: string;
}) {
  const history = Array.from({ length: options.history }, (_, i) =>
    message(historyId(i + 1), { channel_id: "t1" }),
  );
  const entries: Record<string, MessagesEntry> = {};
  const listeners = new Set<() => void>();
  let olderCalls = 0;

  let view: JumpView = {
    selectedId: options.selectedId ?? "c1",
    detail: null,
    textChannelId: null,
    messages: undefined,
  };
  const set = (patch: Partial<JumpView>) => {
    view = { ...view, ...patch };
    listeners.forEach((fn) => fn());
  };
  const putEntry = (entry: MessagesEntry) => {
    entries.t1 = entry;
    set({ messages: view.textChannelId === "t1" ? entry : undefined });
  };

  const store = {
    subscribe(fn: () => void) {
      listeners.add(fn);
      return () => listeners.delete(fn);
    },
    get: () => view,
    get olderCalls() {
      return olderCalls;
    },
    /** The community's detail arrives, as after a selection. */
    loadDetail(id = view.selectedId!) {
      const detail: CommunityDetail = detailRecord({
        community: community(id),
        channels: options.channels,
      });
      set({ detail });
    },
    select(id: string | null) {
      set({ selectedId: id, detail: null });
    },
    openTextChannel(id: string | null) {
      set({ textChannelId: id, messages: id ? entries[id] : undefined });
      if (id === "t1" && !entries.t1)
        putEntry({
          items: history.slice(-PAGE),
          hasMore: history.length > PAGE,
          loading: false,
        });
    },
    loadOlder() {
      const entry = entries.t1;
      if (!entry || entry.loading || !entry.hasMore) return;
      olderCalls += 1;
      putEntry({ ...entry, loading: true });
      void Promise.resolve().then(() => {
        const start = history.findIndex((m) => m.id === entry.items[0]!.id);
        const page = history.slice(Math.max(0, start - PAGE), start);
        putEntry({
          items: [...page, ...entry.items],
          hasMore: start - PAGE > 0,
          loading: false,
        });
      });
    },
  };
  return store;
}

export const textChannel = (id: string, over: Partial<Channel> = {}) =>
  channelRecord(id, { kind: "text", ...over });
