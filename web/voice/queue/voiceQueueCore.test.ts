import { beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api/apiError";
import type { QueueStatus } from "../../core/records/voice";
import { loadQueueEntry, storeQueueEntry } from "./queueStorage";
import { VoiceQueueCore, type QueueApi } from "./voiceQueueCore";

const duo = { id: "c-duo", community_id: "k1", name: "На двоих" };
const other = { id: "c-other", community_id: "k1", name: "Общий" };

const status = (s: Partial<QueueStatus>): QueueStatus => ({
  channel_id: duo.id,
  status: "waiting",
  ahead: 0,
  seconds: 0,
  ...s,
});

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

function setup({ inVoice = false, quiet = false, userId = "u1" } = {}) {
  const api = {
    joinQueue: vi.fn<QueueApi["joinQueue"]>(),
    leaveQueue: vi.fn<QueueApi["leaveQueue"]>().mockResolvedValue(undefined),
    myQueue: vi.fn<QueueApi["myQueue"]>(),
  };
  const deps = {
    api,
    userId,
    inVoice: () => inVoice,
    quiet: () => quiet,
    enter: vi.fn(),
    onChange: vi.fn(),
    toast: vi.fn(),
    playInvite: vi.fn(),
    now: () => 1_000_000,
  };
  return { core: new VoiceQueueCore(deps), api, deps };
}

beforeEach(() => sessionStorage.clear());

describe("joining the queue", () => {
  it("waits with the in-voice or outside text and stores the channel for this user", async () => {
    for (const inVoice of [true, false]) {
      const { core, api, deps } = setup({ inVoice });
      api.joinQueue.mockResolvedValue(status({ ahead: 2 }));
      await core.join(duo);
      expect(core.state).toEqual({
        channel: duo,
        status: "waiting",
        ahead: 2,
        until: 0,
      });
      expect(deps.toast).toHaveBeenCalledWith(
        inVoice
          ? "Вы в очереди. Скажем, когда в «На двоих» освободится место"
          : "Вы в очереди. Подключим к «На двоих», когда освободится место",
      );
      expect(loadQueueEntry("u1")).toEqual(duo);
      expect(loadQueueEntry("u2")).toBeNull();
    }
  });

  it("a free channel is entered at once; a failure shows the service's text or the fallback", async () => {
    const { core, api, deps } = setup();
    api.joinQueue.mockResolvedValueOnce(status({ status: "free" }));
    await core.join(duo);
    expect(deps.enter).toHaveBeenCalledWith(duo);
    expect(core.state).toBeNull();

    api.joinQueue.mockRejectedValueOnce(new ApiError("Недостаточно прав", 403));
    await core.join(duo);
    api.joinQueue.mockRejectedValueOnce(new TypeError("fetch"));
    await core.join(duo);
    expect(deps.toast.mock.calls.map((c) => c[0])).toEqual([
      "Недостаточно прав",
      "Не получилось встать в очередь",
    ]);
  });

  it("an answer that arrives after a newer action is dropped", async () => {
    const { core, api, deps } = setup();
    const slow = deferred<QueueStatus>();
    api.joinQueue.mockReturnValueOnce(slow.promise);
    const first = core.join(duo);
    api.joinQueue.mockResolvedValueOnce(
      status({ channel_id: other.id, ahead: 1 }),
    );
    await core.join(other);
    slow.resolve(status({ ahead: 5 }));
    await first;
    expect(core.state?.channel).toEqual(other);
    expect(deps.toast).toHaveBeenCalledTimes(1);
  });
});

describe("socket events while queued", () => {
  async function queued(options?: Parameters<typeof setup>[0]) {
    const s = setup(options);
    s.api.joinQueue.mockResolvedValue(status({ ahead: 1 }));
    await s.core.join(duo);
    s.deps.toast.mockClear();
    return s;
  }

  it("an offer outside voice plays the cue, toasts and joins at once", async () => {
    const { core, deps } = await queued();
    core.onEvent("voice.queue", {
      channel_id: duo.id,
      status: "offer",
      seconds: 30,
    });
    expect(deps.playInvite).toHaveBeenCalledTimes(1);
    expect(deps.toast).toHaveBeenCalledWith(
      "Место освободилось, подключаемся к «На двоих»",
      { kind: "success" },
    );
    expect(deps.enter).toHaveBeenCalledWith(duo);
    expect(core.state).toBeNull();
  });

  it("an offer in voice waits for «Занять» for the offer's seconds; a repeated offer plays no second cue", async () => {
    const { core, deps } = await queued({ inVoice: true });
    const offer = { channel_id: duo.id, status: "offer", seconds: 30 };
    core.onEvent("voice.queue", offer);
    core.onEvent("voice.queue", { ...offer, seconds: 29 });
    expect(deps.playInvite).toHaveBeenCalledTimes(1);
    expect(core.state).toMatchObject({ status: "offer", until: 1_029_000 });
    const [text, options] = deps.toast.mock.calls[0];
    expect(text).toBe("В «На двоих» освободилось место");
    expect(options).toMatchObject({
      kind: "success",
      duration: 30_000,
      action: { label: "Занять" },
    });
    expect(deps.enter).not.toHaveBeenCalled();
    options.action.onClick();
    expect(deps.enter).toHaveBeenCalledWith(duo);
  });

  it.each([
    ["0 seconds", 0],
    ["negative seconds", -5],
    ["non-numeric seconds", "soon"],
  ])(
    "a lapsed offer (%s) in voice shows no take toast and counts 0",
    async (_, seconds) => {
      const { core, deps } = await queued({ inVoice: true, quiet: true });
      core.onEvent("voice.queue", {
        channel_id: duo.id,
        status: "offer",
        seconds,
        ahead: -3,
      });
      expect(deps.toast).not.toHaveBeenCalled();
      expect(deps.playInvite).not.toHaveBeenCalled();
      expect(core.state).toMatchObject({ ahead: 0, until: 1_000_000 });
    },
  );

  it.each([
    ["expired", "Место в «На двоих» ушло следующему"],
    ["closed", "Очередь в «На двоих» для вас закрыта"],
    ["free", "Очередь в «На двоих» для вас закрыта"],
    ["", "Очередь в «На двоих» для вас закрыта"],
  ])(
    "status «%s» ends the queue with its toast and enters nothing",
    async (kind, text) => {
      const { core, api, deps } = await queued();
      core.onEvent("voice.queue", { channel_id: duo.id, status: kind });
      expect(core.state).toBeNull();
      expect(deps.enter).not.toHaveBeenCalled();
      expect(loadQueueEntry("u1")).toBeNull();
      expect(deps.toast.mock.calls[0][0]).toBe(text);
      if (kind === "expired") {
        expect(deps.toast.mock.calls[0][1]).toMatchObject({
          duration: 10_000,
          action: { label: "В очередь" },
        });
        deps.toast.mock.calls[0][1].action.onClick();
        expect(api.joinQueue).toHaveBeenCalledTimes(2);
      }
    },
  );

  it("events about another channel, and waiting updates, keep the queue", async () => {
    const { core } = await queued();
    core.onEvent("voice.queue", { channel_id: other.id, status: "expired" });
    core.onEvent("voice.queue", {
      channel_id: duo.id,
      status: "waiting",
      ahead: 0,
    });
    expect(core.state).toMatchObject({ channel: duo, ahead: 0 });
  });
});

describe("leaving, taking and entering", () => {
  it("leave clears and tells the service; its failure is toasted", async () => {
    const { core, api, deps } = setup();
    api.joinQueue.mockResolvedValue(status({}));
    await core.join(duo);
    api.leaveQueue.mockRejectedValueOnce(new Error("down"));
    await core.leave();
    expect(core.state).toBeNull();
    expect(deps.toast).toHaveBeenLastCalledWith(
      "Не получилось выйти из очереди, нет связи с сервером",
      { kind: "error" },
    );
  });

  it("entering the queued channel another way ends the queue; another channel does not", async () => {
    const { core, api } = setup();
    api.joinQueue.mockResolvedValue(status({}));
    await core.join(duo);
    core.entered(other.id);
    expect(core.state).not.toBeNull();
    core.entered(duo.id);
    expect(core.state).toBeNull();
  });
});

describe("restoring after a reload", () => {
  it("restores only this user's entry and lets the service correct it", async () => {
    storeQueueEntry({ userId: "u1", channel: duo });
    const stranger = setup({ userId: "u2" });
    stranger.core.start();
    expect(stranger.core.state).toBeNull();
    expect(stranger.api.myQueue).not.toHaveBeenCalled();

    const { core, api } = setup();
    api.myQueue.mockResolvedValue(status({ ahead: 3 }));
    core.start();
    expect(core.state).toMatchObject({ status: "waiting", ahead: 0 });
    await vi.waitFor(() => expect(core.state?.ahead).toBe(3));
  });

  it.each([
    [
      "queued elsewhere",
      () => Promise.resolve(status({ channel_id: "x" })),
      null,
    ],
    ["forgotten by the service", () => Promise.resolve(null), 4],
  ])("%s", async (_, myQueue, ahead) => {
    storeQueueEntry({ userId: "u1", channel: duo });
    const { core, api } = setup();
    api.myQueue.mockImplementation(myQueue);
    api.joinQueue.mockResolvedValue(status({ ahead: 4 }));
    core.start();
    await vi.waitFor(() => expect(core.state?.ahead ?? null).toBe(ahead));
  });

  it("a socket reconnect re-joins; a 4xx refusal closes the queue, a 429 keeps it", async () => {
    storeQueueEntry({ userId: "u1", channel: duo });
    const { core, api, deps } = setup();
    api.myQueue.mockResolvedValue(null);
    api.joinQueue.mockRejectedValueOnce(new ApiError("Слишком", 429));
    core.start();
    await vi.waitFor(() => expect(api.joinQueue).toHaveBeenCalledTimes(1));
    expect(core.state).not.toBeNull();
    api.joinQueue.mockRejectedValueOnce(new ApiError("Нет прав", 403));
    core.onEvent("reconnected", {});
    await vi.waitFor(() => expect(core.state).toBeNull());
    expect(deps.toast).toHaveBeenCalledWith("Очередь в «На двоих» закрыта", {
      kind: "error",
    });
  });

  it.each([
    ["not JSON", "{"],
    ["a list", "[]"],
    ["no channel id", JSON.stringify({ userId: "u1", channel: { id: "" } })],
    [
      "a bad name",
      JSON.stringify({ userId: "u1", channel: { ...duo, name: 5 } }),
    ],
  ])("a stored entry that is %s counts as none", (_, raw) => {
    sessionStorage.setItem("pelk:queue", raw);
    expect(loadQueueEntry("u1")).toBeNull();
  });
});
