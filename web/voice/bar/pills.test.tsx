import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Channel } from "../../core/records/communities";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import type { ParticipantView } from "../engine/voiceState";
import { LastVoicePill } from "./LastVoicePill";
import { VoicePill } from "./VoicePill";

afterEach(cleanup);

const channel = (over: Partial<Channel> = {}) =>
  ({
    id: "v",
    name: "Общий",
    kind: "voice",
    command: false,
    user_limit: 0,
    voice: [],
    ...over,
  }) as Channel;

const person = (
  identity: string,
  over: Partial<ParticipantView> = {},
): ParticipantView =>
  ({
    identity,
    name: identity,
    isLocal: false,
    isSpeaking: false,
    micEnabled: true,
    volume: 1,
    ...over,
  }) as ParticipantView;

function engine(over: Partial<VoiceEngine["state"]> = {}) {
  return {
    state: {
      connectionState: "connected",
      participants: [person("me", { isLocal: true })],
      micEnabled: true,
      deafened: false,
      serverMuted: false,
      inputMode: "voice",
      hotkeys: {},
      ...over,
    },
    toggleMic: vi.fn(async () => {}),
    toggleDeafen: vi.fn(async () => {}),
  } as unknown as VoiceEngine;
}

const names = new Map([
  ["vera", { name: "Вера" }],
  ["boris", { name: "Борис" }],
]) as never;

function pill(voice: VoiceEngine, over: Partial<Channel> = {}) {
  const props = {
    onOpen: vi.fn(),
    onLeave: vi.fn(),
    micMenu: vi.fn(() => [{ label: "Настройки голоса…", onSelect: vi.fn() }]),
  };
  render(
    <VoicePill
      voice={voice}
      channel={channel(over)}
      people={names}
      meId="me"
      tips={{ mic: "Выключить микрофон", deafen: "Выключить звук" }}
      {...props}
    />,
  );
  return props;
}

const sub = () => document.querySelector(".vpill-sub")!;

describe("the voice pill", () => {
  it.each<[string, ParticipantView[], Partial<Channel>, string]>([
    ["nobody else: the count", [], {}, "1 человек"],
    ["a limit: out of it", [person("vera")], { user_limit: 8 }, "2 из 8"],
    [
      "someone speaking: who",
      [person("boris"), person("vera", { isSpeaking: true })],
      {},
      "говорит Вера",
    ],
    [
      "someone speaking whom the user muted: the count",
      [person("vera", { isSpeaking: true, volume: 0 })],
      {},
      "2 человека",
    ],
  ])("with %s", (_, others, over, text) => {
    pill(
      engine({
        participants: [person("me", { isLocal: true }), ...others],
      }),
      over,
    );
    expect(sub()).toHaveTextContent(text);
    expect(document.querySelectorAll(".vpill-faces .avatar")).toHaveLength(
      others.length,
    );
  });

  it("shows at most three faces", () => {
    pill(
      engine({
        participants: ["a", "b", "c", "d"].map((id) => person(id)),
      }),
    );
    expect(document.querySelectorAll(".vpill-faces .avatar")).toHaveLength(3);
  });

  it("while connecting says so and offers to cancel", async () => {
    const { onLeave } = pill(
      engine({ connectionState: "connecting", participants: [] }),
    );
    expect(sub()).toHaveTextContent("подключаемся");
    await userEvent.click(
      screen.getByRole("button", { name: "Отменить подключение" }),
    );
    expect(onLeave).toHaveBeenCalledOnce();
    expect(screen.getByText("Отмена")).toBeInTheDocument();
  });

  it("opens the room, switches the microphone and sound, and offers its menu on a right click", async () => {
    const voice = engine();
    const { onOpen, micMenu } = pill(voice);
    await userEvent.click(
      screen.getByRole("button", { name: "Открыть голосовой канал Общий" }),
    );
    expect(onOpen).toHaveBeenCalledOnce();
    const mic = screen.getByRole("button", { name: "Выключить микрофон" });
    await userEvent.click(mic);
    expect(voice.toggleMic).toHaveBeenCalledOnce();
    await userEvent.click(
      screen.getByRole("button", { name: "Выключить звук" }),
    );
    expect(voice.toggleDeafen).toHaveBeenCalledOnce();
    fireEvent.contextMenu(mic);
    expect(micMenu).toHaveBeenCalled();
    expect(
      screen.getByRole("menuitem", { name: "Настройки голоса…" }),
    ).toBeInTheDocument();
  });

  it.each([
    ["push-to-talk", { inputMode: "ptt", micEnabled: false }, false],
    ["a moderator's mute", { serverMuted: true }, true],
  ] as const)(
    "in %s the microphone button is locked (shown off: %s)",
    (_, over, off) => {
      pill(engine(over));
      const mic = document.querySelector<HTMLButtonElement>(
        ".vpill-button[aria-pressed]",
      )!;
      expect(mic).toBeDisabled();
      expect(mic.classList.contains("is-off")).toBe(off);
    },
  );
});

describe("the last voice pill", () => {
  const occupants = (n: number) =>
    Array.from({ length: n }, (_, i) => ({ user_id: `u${i}`, name: `U${i}` }));
  it.each<[string, Partial<Channel>, string]>([
    ["empty", {}, "пусто"],
    ["with people", { voice: occupants(3) }, "3 человека"],
    [
      "with people and a limit",
      { voice: occupants(1), user_limit: 4 },
      "1 из 4",
    ],
    ["full", { voice: occupants(2), user_limit: 2 }, "мест нет"],
  ])("%s reads its state", (_, over, text) => {
    render(
      <LastVoicePill channel={channel(over)} people={names} onBack={vi.fn()} />,
    );
    expect(document.querySelector(".vpill-sub")).toHaveTextContent(text);
  });

  it("goes back on «Вернуться»", async () => {
    const onBack = vi.fn();
    render(
      <LastVoicePill channel={channel()} people={names} onBack={onBack} />,
    );
    const group = screen.getByRole("group", {
      name: "Последний голосовой канал",
    });
    expect(group).toHaveClass("vpill", "is-back");
    await userEvent.click(
      screen.getByRole("button", { name: "Вернуться в канал Общий" }),
    );
    expect(onBack).toHaveBeenCalledOnce();
  });
});
