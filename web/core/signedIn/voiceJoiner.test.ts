import { describe, expect, it, vi } from "vitest";
import { ApiError } from "../api/apiError";
import type { ApiClient } from "../api/apiClient";
import { channel } from "../realtime/testRecords";
import type { VoiceToken } from "../records/voice";
import type { SignedInVoice } from "./features";
import { VoiceJoiner } from "./voiceJoiner";

function deferred<T>() {
  let resolve!: (v: T) => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<T>((a, b) => ((resolve = a), (reject = b)));
  return { promise, resolve, reject };
}

function setup() {
  const tokens = new Map<string, ReturnType<typeof deferred<VoiceToken>>>();
  const api = {
    community: async () => ({
      channels: [channel("a"), channel("t", { kind: "text" })],
    }),
    voiceToken: (id: string) => {
      const d = deferred<VoiceToken>();
      tokens.set(id, d);
      return d.promise;
    },
  } as unknown as ApiClient;
  const voice = {
    connect: vi.fn(async () => {}),
    disconnect: vi.fn(async () => {}),
  } as unknown as SignedInVoice;
  const deps = {
    api,
    voice: () => voice,
    side: () => null,
    queue: () => null,
    detail: () => null,
    setCurrent: vi.fn(),
    setPending: vi.fn(),
    onChannelFull: vi.fn(),
    reportError: vi.fn(),
  };
  return { joiner: new VoiceJoiner(deps), tokens, voice, deps };
}

const grant = (url: string): VoiceToken => ({ url, token: "t", urls: [] });

describe("voice joins", () => {
  it("lets only the newest of two quick joins connect, and the stale one's failure stays silent", async () => {
    const { joiner, tokens, voice, deps } = setup();
    const first = joiner.join(channel("a"));
    const second = joiner.join(channel("b"));
    tokens.get("b")!.resolve(grant("wss://b"));
    tokens.get("a")!.reject(new ApiError("нет", 500));
    await Promise.all([first, second]);
    expect(voice.connect).toHaveBeenCalledTimes(1);
    expect(voice.connect).toHaveBeenCalledWith(
      "wss://b",
      "t",
      expect.anything(),
    );
    expect(deps.setCurrent).toHaveBeenCalledWith(channel("b"));
    expect(deps.reportError).not.toHaveBeenCalled();
    expect(deps.setPending).toHaveBeenLastCalledWith(null);
  });

  it("a stale token arriving after the newer join connected leaves that call alone", async () => {
    const { joiner, tokens, voice } = setup();
    const first = joiner.join(channel("a"));
    const second = joiner.join(channel("b"));
    tokens.get("b")!.resolve(grant("wss://b"));
    await second;
    tokens.get("a")!.resolve(grant("wss://a"));
    await first;
    expect(voice.disconnect).toHaveBeenCalledTimes(1);
    expect(voice.connect).toHaveBeenCalledTimes(1);
  });

  it("a leave cancels a join whose token is still on its way", async () => {
    const { joiner, tokens, voice } = setup();
    const join = joiner.join(channel("a"));
    await joiner.leave();
    tokens.get("a")!.resolve(grant("wss://a"));
    await join;
    expect(voice.connect).not.toHaveBeenCalled();
  });

  it.each([
    [new ApiError("Канал заполнен", 423), "onChannelFull"],
    [new ApiError("Недостаточно прав", 403), "reportError"],
  ] as const)("a refused token (%s) goes to %s", async (error, handler) => {
    const { joiner, tokens, deps } = setup();
    const join = joiner.join(channel("a"));
    tokens.get("a")!.reject(error);
    await join;
    expect(deps[handler]).toHaveBeenCalledTimes(1);
    const other = handler === "onChannelFull" ? "reportError" : "onChannelFull";
    expect(deps[other]).not.toHaveBeenCalled();
  });

  it("joins a channel named by reference with its fresh record, or tells it is gone", async () => {
    const { joiner, tokens, voice, deps } = setup();
    const onFound = vi.fn();
    const joining = joiner.joinByRef(
      { id: "a", community_id: "c1", name: "a" },
      onFound,
    );
    // The stub shows at once, before anything is fetched.
    expect(deps.setPending).toHaveBeenCalledWith(
      expect.objectContaining({ id: "a", kind: "voice" }),
    );
    await vi.waitFor(() => expect(tokens.has("a")).toBe(true));
    expect(onFound).toHaveBeenCalledWith(channel("a"));
    tokens.get("a")!.resolve(grant("wss://a"));
    expect(await joining).toEqual(channel("a"));
    expect(voice.connect).toHaveBeenCalledTimes(1);

    for (const id of ["gone", "t"]) {
      deps.setPending.mockClear();
      expect(
        await joiner.joinByRef({ id, community_id: "c1", name: "" }),
      ).toBeNull();
      expect(deps.setPending.mock.calls).toEqual([[null], [null]]);
    }
  });
});
