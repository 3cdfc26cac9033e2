import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../api/apiClient";
import { ApiError } from "../api/apiError";
import type { VoiceAction } from "../realtime";
import type { Channel } from "../records/communities";
import type {
  ChannelRef,
  ConnectionFigures,
  SignedInSideVoice,
  SignedInVoice,
} from "./features";
import { loadLastVoice, saveLastVoice } from "./lastVoice";
import { handleVoiceAction, type VoiceActionContext } from "./voiceActions";
import { shownToasts as shown } from "./toastSpy";

vi.mock("../../kit", async (original) =>
  (await import("./toastSpy")).kitWithToastSpy(await original()),
);

const found = (ref: ChannelRef) =>
  ({ ...ref, name: ref.name || "Найден" }) as Channel;

// The user's own figures as the engine has them now.
let ownNow: ConnectionFigures = {};

function world(overrides: Partial<VoiceActionContext> = {}) {
  const voice = {
    relocateNow: vi.fn(),
    figures: { own: () => ownNow },
  } as unknown as SignedInVoice;
  const side = {
    commandChannelId: "cmd",
    relocateCommand: vi.fn(),
  } as unknown as SignedInSideVoice;
  const ctx: VoiceActionContext = {
    api: {
      voiceLag: vi.fn(async () => ({ votes: 2, needed: 3, can_move: true })),
    } as unknown as ApiClient,
    meId: "me",
    dnd: false,
    voice,
    side,
    joinByRef: vi.fn(async (ref: ChannelRef) => found(ref)),
    onChannelFull: vi.fn(),
    setNotice: vi.fn(),
    playInviteCue: vi.fn(),
    ...overrides,
  };
  return ctx;
}

const base = { communityId: "c1", channelId: "v1", channelName: "Общий" };
const act = (a: Partial<VoiceAction>) =>
  ({ ...base, action: "move", ...a }) as VoiceAction;
const flush = () => new Promise((r) => setTimeout(r, 0));
const texts = () => shown.map((t) => t.text);

beforeEach(() => {
  shown.length = 0;
  saveLastVoice({
    userId: "me",
    communityId: "c1",
    channelId: "v0",
    channelName: "Старый",
  });
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe("voice actions", () => {
  const rows: {
    name: string;
    action: VoiceAction;
    ctx?: Partial<VoiceActionContext>;
    check: (ctx: VoiceActionContext) => void;
  }[] = [
    {
      name: "relocation voted for lag moves both voices",
      action: act({ action: "relocate", reason: "lag" }),
      check: (ctx) => {
        expect(ctx.voice.relocateNow).toHaveBeenCalled();
        expect(ctx.side!.relocateCommand).toHaveBeenCalled();
        expect(texts()).toEqual([
          "Большинство отметило, что сервер лагает. Канал переходит на другой голосовой сервер",
        ]);
      },
    },
    {
      name: "a manual relocation names who asked",
      action: act({ action: "relocate", reason: "manual", by: "Борис" }),
      check: () =>
        expect(texts()).toEqual([
          "Канал переходит на другой голосовой сервер (Борис)",
        ]),
    },
    {
      name: "a lag vote offers to join it",
      action: act({ action: "lag", votes: 1, needed: 3 }),
      check: () => {
        expect(shown[0].text).toBe(
          "В канале отметили, что сервер лагает: 1 из 3 для перехода на другой",
        );
        expect(shown[0].options).toMatchObject({
          duration: 15000,
          action: { label: "У меня тоже" },
        });
      },
    },
    {
      name: "a full channel goes to the queue offer, named for the user",
      action: act({ action: "disconnect", reason: "full", channelName: null }),
      check: (ctx) =>
        expect(ctx.onChannelFull).toHaveBeenCalledWith({
          id: "v1",
          community_id: "c1",
          name: "канале",
        }),
    },
    {
      name: "lost access to the command channel only stops listening",
      action: act({ action: "disconnect", reason: "access", channelId: "cmd" }),
      check: (ctx) => {
        expect(texts()).toEqual([
          "Доступ к командирскому каналу изменился, вы его больше не слушаете",
        ]);
        expect(ctx.setNotice).not.toHaveBeenCalled();
        expect(loadLastVoice("me")).not.toBeNull();
      },
    },
    {
      name: "lost access to the voice channel forgets it",
      action: act({ action: "disconnect", reason: "access" }),
      check: (ctx) => {
        expect(ctx.setNotice).toHaveBeenCalledWith(
          "Доступ к голосовому каналу изменился, вас отключили",
        );
        expect(loadLastVoice("me")).toBeNull();
      },
    },
    {
      name: "a moderator's disconnect forgets the channel",
      action: act({ action: "disconnect", reason: "kick" }),
      check: (ctx) => {
        expect(ctx.setNotice).toHaveBeenCalledWith(
          "Модератор отключил вас от голосового канала",
        );
        expect(loadLastVoice("me")).toBeNull();
      },
    },
    {
      name: "a party invite rings and offers the channel",
      action: act({ action: "partyInvite", by: null, channelName: null }),
      check: (ctx) => {
        expect(ctx.playInviteCue).toHaveBeenCalled();
        expect(shown[0].text).toBe("Вас зовёт в «пати»");
        shown[0].options.action!.onClick();
        expect(ctx.joinByRef).toHaveBeenCalledWith({
          id: "v1",
          community_id: "c1",
          name: "",
        });
      },
    },
    {
      name: "a party invite stays quiet in do-not-disturb",
      action: act({ action: "partyInvite", by: "Вера" }),
      ctx: { dnd: true },
      check: (ctx) => {
        expect(ctx.playInviteCue).not.toHaveBeenCalled();
        expect(texts()).toEqual(["Вера зовёт в «Общий»"]);
      },
    },
    {
      name: "an AFK move says where and offers the way back",
      action: act({
        reason: "afk",
        channelName: "AFK",
        fromChannelId: "v0",
        fromChannelName: "Старый",
      }),
      check: () => {
        expect(shown[0].text).toBe("Вы отошли, вас перенесли в «AFK»");
        expect(shown[0].options).toMatchObject({
          duration: 3600000,
          action: { label: "Вернуться в «Старый»" },
        });
      },
    },
    {
      name: "a move by someone else leaves a notice",
      action: act({ by: "Борис", byId: "boris" }),
      check: (ctx) =>
        expect(ctx.setNotice).toHaveBeenCalledWith(
          "Борис забрал вас в «Общий»",
        ),
    },
    {
      name: "a move without a name is the moderator's",
      action: act({ byId: "boris" }),
      check: (ctx) =>
        expect(ctx.setNotice).toHaveBeenCalledWith(
          "Модератор перенёс вас в «Общий»",
        ),
    },
    {
      name: "the user's own move leaves no notice",
      action: act({ by: "Я", byId: "me" }),
      check: (ctx) => expect(ctx.setNotice).not.toHaveBeenCalled(),
    },
    {
      name: "a move that fails clears the notice and never toasts",
      action: act({ by: "Борис", byId: "boris" }),
      ctx: { joinByRef: vi.fn(async () => Promise.reject(new Error("x"))) },
      check: (ctx) => {
        expect(ctx.setNotice).toHaveBeenCalledWith(null);
        expect(shown).toEqual([]);
        expect(console.warn).toHaveBeenCalledWith("не удалось перейти в канал");
      },
    },
  ];

  it.each(rows)("$name", async ({ action, ctx: overrides, check }) => {
    const ctx = world(overrides);
    handleVoiceAction(action, ctx);
    await flush();
    check(ctx);
  });

  it("sends the user's own connection as it is at the click with a lag vote and tells the answer", async () => {
    ownNow = { rttMs: 300 };
    const ctx = world();
    handleVoiceAction(act({ action: "lag", votes: 1, needed: 3 }), ctx);
    ownNow = { rttMs: 41.6, lossPct: 2, inLossPct: 1 };
    shown[0].options.action!.onClick();
    await flush();
    expect(ctx.api.voiceLag).toHaveBeenCalledWith("v1", {
      rtt_ms: 42,
      loss_pct: 2,
      in_loss_pct: 1,
    });
    expect(texts()[1]).toBe("Голос учтён: 2 из 3");
  });

  it("shows the service's text when a lag vote is refused", async () => {
    const ctx = world({
      api: {
        voiceLag: async () =>
          Promise.reject(new ApiError("Уже голосовали", 409)),
      } as unknown as ApiClient,
    });
    handleVoiceAction(act({ action: "lag" }), ctx);
    shown[0].options.action!.onClick();
    await flush();
    expect(shown[1]).toMatchObject({
      text: "Уже голосовали",
      options: { kind: "error" },
    });
  });

  it("going back from AFK to a channel that is gone says so", async () => {
    const joinByRef = vi.fn(async (ref: ChannelRef) =>
      ref.id === "v0" ? null : found(ref),
    );
    const ctx = world({ joinByRef });
    handleVoiceAction(
      act({ reason: "afk", fromChannelId: "v0", fromChannelName: "Старый" }),
      ctx,
    );
    await flush();
    shown[0].options.action!.onClick();
    await flush();
    expect(ctx.setNotice).toHaveBeenCalledWith("Канала «Старый» больше нет");
  });
});
