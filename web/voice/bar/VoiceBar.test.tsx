import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { testFiguresFeed } from "../engine/testFiguresFeed";
import { stagePerson } from "../stage/testStage";
import { VoiceBar, type VoiceBarVariant } from "./VoiceBar";

// The bar works out its buttons' tips once a render: counting those calls counts its renders.
const barRenders = vi.hoisted(() => ({ count: 0 }));
vi.mock("./voiceButtonTips", async (original) => {
  const real = await original<typeof import("./voiceButtonTips")>();
  return {
    ...real,
    voiceButtonTips: (...args: Parameters<typeof real.voiceButtonTips>) => {
      barRenders.count += 1;
      return real.voiceButtonTips(...args);
    },
  };
});

afterEach(cleanup);

const voice = (whisperKey: string | null = null) =>
  ({
    state: {
      connectionState: "connected",
      participants: [],
      micEnabled: true,
      deafened: false,
      serverMuted: false,
      inputMode: "voice",
      pttKey: null,
      hotkeys: { whisper: whisperKey, mute: null, deafen: null },
      inputDevices: [],
      activeInputDevice: "default",
      ownStats: {},
    },
    toggleMic: vi.fn(),
    toggleDeafen: vi.fn(),
  }) as unknown as VoiceEngine;

const choose = vi.fn();
const whisper = [{ label: "Всем с ролью «Капитаны»", onSelect: choose }];

function bar(
  variant: VoiceBarVariant,
  over: Partial<Parameters<typeof VoiceBar>[0]> = {},
) {
  render(
    <VoiceBar
      voice={voice(over.whisperTo ? "F9" : null)}
      channelName="Общий"
      onOpen={vi.fn()}
      onOpenSettings={vi.fn()}
      onLeave={vi.fn()}
      micBlocked=""
      ownNet={{ server: null, codec: "Opus" }}
      variant={variant}
      {...over}
    />,
  );
}

const whisperButton = () => screen.queryByRole("button", { name: /Шёпот/ });
const overlayButton = () =>
  screen.queryByRole("button", { name: "Окно «в игре»" });

describe("the voice bar", () => {
  it.each<[VoiceBarVariant, boolean]>([
    ["dock", true],
    ["bar", false],
    ["bottom", false],
  ])("the %s carries the whisper and overlay buttons: %s", (variant, shown) => {
    bar(variant, {
      whisperItems: whisper,
      overlay: { open: false, toggle: vi.fn() },
    });
    expect(whisperButton() !== null).toBe(shown);
    expect(overlayButton() !== null).toBe(shown);
    expect(document.querySelector(".voice-dock-sep") !== null).toBe(shown);
  });

  it("the dock has no separator without a whisper menu or an overlay", () => {
    bar("dock");
    expect(document.querySelector(".voice-dock-sep")).toBeNull();
    expect(whisperButton()).toBeNull();
  });

  it.each([
    [null, "Кому шептать: выберите щелчком"],
    ["в «Штаб»", "Шёпот в «Штаб», не выходя из канала. Сменить можно щелчком"],
  ])("the whisper button's tip with the target %s", (whisperTo, tip) => {
    bar("dock", { whisperItems: whisper, whisperTo });
    expect(whisperButton()).toHaveAttribute("data-tip", tip);
  });

  it("the whisper button shows its key, marks talking and opens the whisper menu", async () => {
    bar("dock", {
      whisperItems: whisper,
      whisperTo: "в «Штаб»",
      whisperTalking: true,
    });
    const button = whisperButton()!;
    expect(button).toHaveTextContent("ШёпотF9");
    expect(button).toHaveClass("voice-dock-mode", "is-talking");
    await userEvent.click(button);
    expect(button).toHaveClass("is-open");
    await userEvent.click(
      screen.getByRole("menuitem", { name: "Всем с ролью «Капитаны»" }),
    );
    expect(choose).toHaveBeenCalledOnce();
  });

  it("the overlay toggle asks for the opposite of its state", async () => {
    const toggle = vi.fn();
    bar("dock", { overlay: { open: true, toggle } });
    const button = overlayButton()!;
    expect(button).toHaveAttribute("aria-pressed", "true");
    expect(button).toHaveAttribute("data-tip", "Убрать окно «в игре»");
    await userEvent.click(button);
    expect(toggle).toHaveBeenCalledWith(false);
  });

  it("the microphone and status menus end with the whisper items", async () => {
    bar("bar", { whisperItems: whisper });
    await userEvent.click(
      screen.getByRole("button", { name: "Микрофон и режим" }),
    );
    const items = screen.getAllByRole("menuitem").map((i) => i.textContent);
    expect(items.at(-1)).toBe("Всем с ролью «Капитаны»");
    expect(items).not.toContain("Открыть канал «Общий»");
    await userEvent.keyboard("{Escape}");
    fireEvent.contextMenu(document.querySelector(".voice-bar-info")!);
    const status = screen.getAllByRole("menuitem").map((i) => i.textContent);
    expect(status[0]).toBe("Открыть канал «Общий»");
    expect(status.at(-1)).toBe("Всем с ролью «Капитаны»");
  });

  it("the statistics render the bar's link alone: the dock shows the new ping and bars", () => {
    const { feed, measure } = testFiguresFeed("u0");
    const inCall = voice();
    inCall.state.participants = [stagePerson(0)];
    bar("dock", { voice: { ...inCall, figures: feed } });
    const link = () => document.querySelector(".voice-bar-info")!;
    expect(link().querySelector(".hint")).toBeNull();
    barRenders.count = 0;
    measure("u0", { rttMs: 41 });
    expect(barRenders.count).toBe(0);
    expect(link().querySelector(".hint")).toHaveTextContent("41 мс");
    expect(link()).toHaveAttribute(
      "aria-label",
      "Ваша связь: в порядке. Пинг и потери",
    );
  });
});
