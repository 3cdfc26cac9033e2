import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { currentToasts, setToasts } from "../../kit/toasts/toastStore";
import type { Subscriber } from "../../core/realtime";
import type { Message } from "../../core/records/messages";
import type { DmChat } from "../../core/records/social";
import { useMessageToasts } from "./useMessageToasts";

afterEach(() => setToasts([]));

function mount(status: "online" | "dnd" = "online") {
  const subscribers = new Set<Subscriber>();
  const onOpenDm = vi.fn();
  const onOpenChannel = vi.fn();
  const hook = renderHook(() =>
    useMessageToasts({
      ws: {
        subscribe: (fn) => {
          subscribers.add(fn);
          return () => subscribers.delete(fn);
        },
        detail: null,
        communities: [{ id: "club", name: "Клуб" } as never],
        textChannelId: "general",
      },
      me: { id: "alice", handle: "alice", status },
      homeShown: false,
      chatOnScreen: true,
      onOpenDm,
      onOpenChannel,
    }),
  );
  const emit = (data: Record<string, unknown>) =>
    act(() => {
      for (const fn of subscribers) fn({ type: "message.created", data });
    });
  return { hook, emit, onOpenDm, onOpenChannel, subscribers };
}

const chat = { id: "dm1", user: { display_name: "Вера" } } as DmChat;
const dm = (body: string) => ({ body }) as Message;
const mention = {
  channel_id: "news",
  community_id: "club",
  author: { id: "vera", display_name: "Вера" },
  body: "@alice глянь",
  mentions: ["alice"],
  mention_everyone: false,
};

describe("useMessageToasts", () => {
  it("toasts a direct message whose «Открыть» shows that chat", () => {
    const { hook, onOpenDm } = mount();
    act(() => hook.result.current(chat, dm("привет")));
    const [shown] = currentToasts();
    expect(shown).toMatchObject({ text: "Вера: привет", duration: 6000 });
    act(() => shown.action?.onClick());
    expect(onOpenDm).toHaveBeenCalledWith("dm1");
  });

  it("toasts a mention elsewhere whose «Открыть» goes to its channel", () => {
    const { emit, onOpenChannel } = mount();
    emit(mention);
    const [shown] = currentToasts();
    expect(shown).toMatchObject({
      text: "Вера упоминает вас в «Клуб»: @alice глянь",
      duration: 8000,
    });
    act(() => shown.action?.onClick());
    expect(onOpenChannel).toHaveBeenCalledWith("club", "news");
  });

  it("stays quiet for both while the user is not to be disturbed", () => {
    const { hook, emit } = mount("dnd");
    act(() => hook.result.current(chat, dm("привет")));
    emit(mention);
    expect(currentToasts()).toEqual([]);
  });

  it("ignores other events and stops listening when unmounted", () => {
    const { hook, emit, subscribers } = mount();
    act(() => {
      for (const fn of subscribers)
        fn({ type: "message.updated", data: mention });
    });
    expect(currentToasts()).toEqual([]);
    hook.unmount();
    expect(subscribers.size).toBe(0);
    emit(mention);
    expect(currentToasts()).toEqual([]);
  });
});
