import { act, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { VoiceNode, VoiceNodes } from "../../core/records/voice";
import { useVoiceServerLabel } from "./useVoiceServerLabel";

const node = (name: string, current: boolean): VoiceNode => ({
  name,
  url: `ws://${name}`,
  location: "",
  current,
  available: true,
  reason: null,
});
const nodesOf = (...nodes: VoiceNode[]) => ({ nodes }) as VoiceNodes;

// Each read waits for the test to answer it.
function fakeApi() {
  const asked: {
    channelId: string;
    answer: (n: VoiceNodes) => void;
    fail: () => void;
  }[] = [];
  return {
    asked,
    voiceNodes: (channelId: string) =>
      new Promise<VoiceNodes>((resolve, reject) =>
        asked.push({
          channelId,
          answer: resolve,
          fail: () => reject(new Error("x")),
        }),
      ),
  };
}

function mount(api: ReturnType<typeof fakeApi>) {
  return renderHook(
    ({
      channelId,
      connected,
    }: {
      channelId: string | null;
      connected: boolean;
    }) => useVoiceServerLabel(api, channelId, connected),
    { initialProps: { channelId: "a" as string | null, connected: false } },
  );
}

describe("useVoiceServerLabel", () => {
  it("reads the nodes once the link is up and names the current one", async () => {
    const api = fakeApi();
    const hook = mount(api);
    expect(api.asked).toHaveLength(0);
    hook.rerender({ channelId: "a", connected: true });
    await act(async () =>
      api.asked[0].answer(nodesOf(node("voice", false), node("voice-2", true))),
    );
    expect(hook.result.current.label).toBe("Москва");
  });

  it("names none when no node is current and keeps the label when a read fails", async () => {
    const api = fakeApi();
    const hook = mount(api);
    hook.rerender({ channelId: "a", connected: true });
    await act(async () => api.asked[0].answer(nodesOf(node("voice", true))));
    act(() => hook.result.current.refresh());
    await act(async () => api.asked[1].fail());
    expect(hook.result.current.label).toBe("Санкт-Петербург");
    act(() => hook.result.current.refresh());
    await act(async () => api.asked[2].answer(nodesOf(node("voice", false))));
    expect(hook.result.current.label).toBeNull();
  });

  it("forgets the label in another channel and ignores a late answer about the old one", async () => {
    const api = fakeApi();
    const hook = mount(api);
    hook.rerender({ channelId: "a", connected: true });
    await act(async () => api.asked[0].answer(nodesOf(node("voice", true))));
    act(() => hook.result.current.refresh());
    hook.rerender({ channelId: "b", connected: true });
    expect(hook.result.current.label).toBeNull();
    await act(async () => api.asked[1].answer(nodesOf(node("voice-2", true))));
    expect(hook.result.current.label).toBeNull();
    expect(api.asked.map((a) => a.channelId)).toEqual(["a", "a", "b"]);
  });
});
