import { describe, expect, it } from "vitest";
import { channel } from "../../core/realtime/testRecords";
import type { VoiceParticipantLike } from "../../core/signedIn/features";
import { channelMenuItems, type ChannelMenuActions } from "./channelMenu";
import { mapOccupants, type OccupantContext } from "./mapOccupants";
import { ownJoinFlashes } from "./useJoinFlashes";
import {
  isChannelFull,
  occupancyText,
  parseUserLimit,
  userLimitOf,
  wouldOverfill,
} from "./userLimit";
import { voiceSectionOrder } from "./voiceOrder";

const occupant = (user_id: string, over = {}) => ({
  user_id,
  name: user_id,
  ...over,
});
const seats = (n: number) =>
  Array.from({ length: n }, (_, i) => occupant(`u${i}`));

describe("user limits", () => {
  it.each([
    ["", 0],
    ["0", 0],
    ["500", 500],
    [" 7 ", 7],
    ["501", null],
    ["-1", null],
    ["5a", null],
    ["1e2", null],
  ])("parseUserLimit(%j) is %j", (text, limit) => {
    expect(parseUserLimit(text)).toBe(limit);
  });

  it("only ordinary voice channels are limited", () => {
    expect(userLimitOf(channel("v", { user_limit: 5 }))).toBe(5);
    expect(userLimitOf(channel("c", { user_limit: 5, command: true }))).toBe(0);
    expect(userLimitOf(channel("t", { user_limit: 5, kind: "text" }))).toBe(0);
  });

  it.each([
    [5, 5, true, "5/5"],
    [5, 4, false, "4/5"],
    [0, 3, false, "3"],
    [0, 0, false, ""],
  ])("limit %i with %i inside: full %s, text %j", (limit, n, full, text) => {
    const c = channel("v", { user_limit: limit, voice: seats(n) });
    expect(isChannelFull(c)).toBe(full);
    expect(occupancyText(c, n)).toBe(text);
  });

  it("counts only newcomers against the limit", () => {
    const c = channel("v", { user_limit: 3, voice: seats(2) });
    expect(wouldOverfill(c, ["u0", "u1"])).toBe(false);
    expect(wouldOverfill(c, ["u0", "x"])).toBe(false);
    expect(wouldOverfill(c, ["x", "y"])).toBe(true);
    expect(wouldOverfill(channel("v", { voice: seats(9) }), ["x"])).toBe(false);
  });
});

describe("voice section order", () => {
  it("puts team channels under their parent and orphans in their own place", () => {
    const channels = [
      channel("a"),
      channel("t1", { parent_id: "b" }),
      channel("text", { kind: "text" }),
      channel("b"),
      channel("orphan", { parent_id: "gone" }),
      channel("t2", { parent_id: "a" }),
    ];
    expect(
      voiceSectionOrder(channels).map(
        (e) => `${e.channel.id}${e.team ? "*" : ""}`,
      ),
    ).toEqual(["a", "t2*", "b", "t1*", "orphan"]);
  });
});

describe("occupants of a card", () => {
  const participant = (
    identity: string,
    over: Partial<VoiceParticipantLike> = {},
  ): VoiceParticipantLike => ({
    identity,
    name: identity,
    isLocal: false,
    isSpeaking: false,
    micEnabled: true,
    deafened: false,
    stats: {},
    ...over,
  });
  const ctx = (over: Partial<OccupantContext> = {}): OccupantContext => ({
    meId: "me",
    meName: "Я",
    voiceChannelId: null,
    listenedId: null,
    commandSpeakers: new Set(),
    engine: { connected: false, participants: [], deafened: false },
    now: 100_000,
    ...over,
  });
  const ids = (list: { id: string; connecting: boolean }[]) =>
    list.map((o) => o.id + (o.connecting ? "…" : ""));

  it("never shows the user in another ordinary channel while in voice", () => {
    const other = channel("other", { voice: [occupant("me"), occupant("x")] });
    expect(ids(mapOccupants(other, ctx({ voiceChannelId: "mine" })))).toEqual([
      "x",
    ]);
    const command = channel("cmd", { command: true, voice: [occupant("me")] });
    expect(ids(mapOccupants(command, ctx({ voiceChannelId: "mine" })))).toEqual(
      ["me"],
    );
    expect(ids(mapOccupants(other, ctx()))).toEqual(["me", "x"]);
  });

  it("shows the room in engine order, then arrivals not yet in it", () => {
    const mine = channel("mine", {
      voice: [
        occupant("b"),
        occupant("late", { connecting: 99_000 }),
        occupant("old", { joined: 1 }),
        occupant("new", { joined: 98_000 }),
      ],
    });
    const rows = mapOccupants(
      mine,
      ctx({
        voiceChannelId: "mine",
        engine: {
          connected: true,
          deafened: false,
          participants: [
            participant("me", { micEnabled: false }),
            participant("b", { isSpeaking: true }),
          ],
        },
      }),
    );
    expect(ids(rows)).toEqual(["me", "b", "late…", "new…"]);
    expect(rows[0].muted).toBe(true);
    expect(rows[1].speaking).toBe(true);
  });

  it("puts the connecting user first before the engine is connected", () => {
    const mine = channel("mine", { voice: [occupant("x"), occupant("me")] });
    const rows = mapOccupants(
      mine,
      ctx({
        voiceChannelId: "mine",
        engine: { connected: false, deafened: true, participants: [] },
      }),
    );
    expect(ids(rows)).toEqual(["me…", "x"]);
    expect(rows[0].deafened).toBe(true);
  });

  it("marks speakers of the command channel listened to", () => {
    const command = channel("cmd", {
      command: true,
      voice: [occupant("a"), occupant("b")],
    });
    const rows = mapOccupants(
      command,
      ctx({ listenedId: "cmd", commandSpeakers: new Set(["b"]) }),
    );
    expect(rows.map((r) => r.speaking)).toEqual([false, true]);
  });
});

describe("join flash of the user's own row", () => {
  it.each([
    ["connecting", null, true, "first connection"],
    ["reconnecting", "v", true, "recovery"],
    ["signalReconnecting", "v", true, "recovery from a signal loss"],
    ["connecting", "v", false, "silent reconnection to the same channel"],
    ["connecting", "w", true, "a move to another channel"],
    ["connected", "v", false, "no change"],
    ["disconnected", null, false, "straight from nothing"],
  ] as const)("from %s (last %s): %s — %s", (from, last, flashes, _why) => {
    expect(ownJoinFlashes(from, "connected", "v", last)).toBe(flashes);
  });
});

describe("channel menu", () => {
  const noop = () => {};
  const all: ChannelMenuActions = {
    toggleListen: noop,
    activate: noop,
    openText: noop,
    whisper: { active: false, keyHint: "F", toggle: noop },
    call: noop,
    joinQueue: noop,
    copyLink: noop,
    invite: noop,
    rename: noop,
    access: noop,
    limit: noop,
    toggleCommand: noop,
    remove: noop,
  };
  const labels = (
    c: ReturnType<typeof channel>,
    actions: ChannelMenuActions = all,
    state = { own: false, listened: false, queued: false },
  ) =>
    channelMenuItems(c, state, actions).map((i) =>
      "label" in i ? i.label : "—",
    );

  it.each([
    [
      "a full voice channel, every right",
      channel("v", { user_limit: 1, voice: [occupant("x")] }),
      [
        "v",
        "Войти в канал",
        "Шептать сюда (F)",
        "Объявить сбор…",
        "Встать в очередь",
        "Скопировать ссылку на канал",
        "Пригласить в канал…",
        "—",
        "Переименовать…",
        "Доступ…",
        "Лимит людей…",
        "Сделать командирским",
        "Удалить канал",
      ],
    ],
    [
      "a command channel",
      channel("c", { command: true }),
      [
        "c",
        "Слушать командирский",
        "Шептать сюда (F)",
        "Скопировать ссылку на канал",
        "Пригласить в канал…",
        "—",
        "Переименовать…",
        "Доступ…",
        "Сделать обычным",
        "Удалить канал",
      ],
    ],
    [
      "a team channel of a split",
      channel("t", { parent_id: "v", temporary: true }),
      [
        "t",
        "Войти в канал",
        "Шептать сюда (F)",
        "Объявить сбор…",
        "Скопировать ссылку на канал",
        "Пригласить в канал…",
        "—",
        "Переименовать…",
        "Удалить канал",
      ],
    ],
    [
      "a text channel seen only",
      channel("t", { kind: "text", my_access: "view" }),
      [
        "t",
        "Нет доступа, канал только виден",
        "Скопировать ссылку на канал",
        "Пригласить в сообщество…",
        "—",
        "Переименовать…",
        "Доступ…",
        "Удалить канал",
      ],
    ],
  ])("%s", (_, c, expected) => {
    expect(labels(c)).toEqual(expected);
  });

  it("names the own channel and hides rows without their action", () => {
    const c = channel("v");
    expect(
      labels(
        c,
        { activate: noop, openText: noop, copyLink: noop },
        { own: true, listened: false, queued: false },
      ),
    ).toEqual(["v", "Открыть канал", "Скопировать ссылку на канал"]);
  });
});
