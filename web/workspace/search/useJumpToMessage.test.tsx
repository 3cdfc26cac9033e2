import { act, renderHook, waitFor } from "@testing-library/react";
import { useSyncExternalStore } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Channel } from "../../core/records/communities";
import { currentToasts, setToasts } from "../../kit/toasts/toastStore";
import { fakeJumpWs, historyId, textChannel } from "./fakeJumpWs";
import {
  CHANNEL_GONE_TEXT,
  MESSAGE_GONE_TEXT,
  MESSAGE_TOO_OLD_TEXT,
  type JumpTarget,
} from "./jumpStep";
import { useJumpToMessage } from "./useJumpToMessage";

const toastTexts = () => currentToasts().map((t) => t.text);

function setup(options: Parameters<typeof fakeJumpWs>[0]) {
  const ws = fakeJumpWs(options);
  const opened: string[] = [];
  const onChannel = vi.fn((channel: Channel) => {
    opened.push(channel.id);
    if (channel.kind === "text" && channel.my_access !== "view")
      ws.openTextChannel(channel.id);
  });
  const hook = renderHook(() => {
    const view = useSyncExternalStore(ws.subscribe, ws.get);
    return useJumpToMessage(
      {
        ...view,
        select: ws.select,
        loadOlder: ws.loadOlder,
      },
      onChannel,
    );
  });
  const jump = (target: JumpTarget) =>
    act(() => hook.result.current.jump(target));
  return { ws, hook, opened, jump };
}

const t1 = textChannel("t1");

describe("useJumpToMessage", () => {
  afterEach(() => setToasts([]));

  it("pages back three times for a message three pages old and then shows it", async () => {
    const { ws, hook, jump } = setup({ channels: [t1], history: 200 });
    act(() => ws.loadDetail());
    jump({ communityId: "c1", channelId: "t1", messageId: historyId(10) });
    await waitFor(() =>
      expect(hook.result.current.found).toMatchObject({
        id: historyId(10),
        channelId: "t1",
      }),
    );
    expect(ws.olderCalls).toBe(3);
    expect(toastTexts()).toEqual([]);
  });

  it("stops after twenty older pages, leaving the channel open, and says so", async () => {
    const { ws, hook, opened, jump } = setup({
      channels: [t1],
      history: 50 * 25,
    });
    act(() => ws.loadDetail());
    jump({ communityId: "c1", channelId: "t1", messageId: historyId(1) });
    await waitFor(() => expect(toastTexts()).toEqual([MESSAGE_TOO_OLD_TEXT]));
    expect(ws.olderCalls).toBe(20);
    expect(opened).toEqual(["t1"]);
    expect(hook.result.current.found).toBeNull();
  });

  it.each([
    ["a channel no longer there", "gone", historyId(5), [], CHANNEL_GONE_TEXT],
    [
      "a message between loaded ones",
      "t1",
      `${historyId(180)}x`,
      ["t1"],
      MESSAGE_GONE_TEXT,
    ],
    [
      "a message older than the whole history",
      "t1",
      "m",
      ["t1"],
      MESSAGE_GONE_TEXT,
    ],
  ])(
    "%s ends the jump with a toast",
    async (_, channelId, messageId, opens, text) => {
      const { ws, hook, opened, jump } = setup({
        channels: [t1],
        history: 120,
      });
      act(() => ws.loadDetail());
      jump({ communityId: "c1", channelId, messageId });
      await waitFor(() => expect(toastTexts()).toEqual([text]));
      expect(opened).toEqual(opens);
      expect(hook.result.current.found).toBeNull();
    },
  );

  it("selects the target's community and goes on once its detail is loaded", async () => {
    const { ws, hook, opened, jump } = setup({
      channels: [t1],
      history: 60,
      selectedId: "other",
    });
    jump({ communityId: "c1", channelId: "t1", messageId: historyId(60) });
    expect(ws.get().selectedId).toBe("c1");
    expect(opened).toEqual([]);
    act(() => ws.loadDetail("c1"));
    await waitFor(() =>
      expect(hook.result.current.found?.id).toBe(historyId(60)),
    );
    expect(ws.olderCalls).toBe(0);
  });

  it("drops the jump when the user picks another community meanwhile", () => {
    const { ws, opened, jump } = setup({ channels: [t1], history: 60 });
    jump({ communityId: "c1", channelId: "t1", messageId: historyId(1) });
    act(() => ws.select("elsewhere"));
    act(() => ws.loadDetail("elsewhere"));
    expect(opened).toEqual([]);
    expect(toastTexts()).toEqual([]);
  });

  it("only opens a channel that is just a channel jump or shut to reading", () => {
    const shut = textChannel("t2", { my_access: "view" });
    const voice = textChannel("v1", { kind: "voice" });
    const { ws, opened, jump } = setup({
      channels: [t1, shut, voice],
      history: 200,
    });
    act(() => ws.loadDetail());
    jump({ communityId: "c1", channelId: "t2", messageId: historyId(1) });
    jump({ communityId: "c1", channelId: "v1" });
    jump({ communityId: "c1", channelId: "t1" });
    expect(opened).toEqual(["t2", "v1", "t1"]);
    expect(ws.olderCalls).toBe(0);
  });

  it("gives each jump to the same message a new key and forgets it in another channel", async () => {
    const { ws, hook, jump } = setup({ channels: [t1], history: 60 });
    act(() => ws.loadDetail());
    const target = {
      communityId: "c1",
      channelId: "t1",
      messageId: historyId(59),
    };
    jump(target);
    await waitFor(() => expect(hook.result.current.found).not.toBeNull());
    const first = hook.result.current.found!.key;
    jump(target);
    await waitFor(() => expect(hook.result.current.found?.key).toBe(first + 1));
    act(() => ws.openTextChannel("t9"));
    expect(hook.result.current.found).toBeNull();
    act(() => ws.openTextChannel("t1"));
    expect(hook.result.current.found).toBeNull();
  });
});
