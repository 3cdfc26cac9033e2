import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { act } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { VoiceQueue } from "../queue";
import { offerSeconds } from "./offerSeconds";
import { QueueBar } from "./QueueBar";
import { SideStrip, sideStripShown, type SideStripProps } from "./SideStrip";

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("the queue bar", () => {
  it.each([
    [10_000, 0, 10],
    [10_000, 9_001, 1],
    [10_000, 10_000, 0],
    [10_000, 60_000, 0],
  ])("an offer until %i at %i leaves %i s", (until, now, seconds) => {
    expect(offerSeconds(until, now)).toBe(seconds);
  });

  it("counts an offer down and disables taking it at 0, then stops its clock on unmount", () => {
    vi.useFakeTimers();
    vi.setSystemTime(0);
    const queue = {
      state: {
        channel: { id: "c", community_id: "k", name: "На двоих" },
        status: "offer",
        ahead: 0,
        until: 1_200,
      },
      take: vi.fn(),
      leave: vi.fn(),
    } as unknown as VoiceQueue;
    const { unmount } = render(<QueueBar queue={queue} />);
    expect(screen.getByRole("button", { name: "Занять · 2 с" })).toBeEnabled();
    act(() => void vi.advanceTimersByTime(1_500));
    expect(screen.getByRole("button", { name: "Занять · 0 с" })).toBeDisabled();
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });

  it("says how many wait ahead while waiting", () => {
    const queue = {
      state: {
        channel: { id: "c", community_id: "k", name: "На двоих" },
        status: "waiting",
        ahead: 2,
        until: 0,
      },
    } as unknown as VoiceQueue;
    render(<QueueBar queue={queue} />);
    expect(screen.getByText("Перед вами 2 человека")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: /Занять/ })).toBeNull();
  });
});

describe("the side strip", () => {
  const side = (over: Partial<SideStripProps["side"]> = {}) => ({
    commandState: "connected" as const,
    commandCanSpeak: true,
    stopCommand: vi.fn(async () => {}),
    whisperTarget: null,
    keyHint: (action: string) => (action === "whisper" ? "F9" : null),
    ...over,
  });
  const quiet: SideStripProps = {
    side: side(),
    commandChannel: null,
    whisperItems: null,
    incoming: [],
    talking: null,
  };
  const target = { kind: "role" as const, id: "r", name: "Капитаны" };
  const items = [{ label: "Не шептать", onSelect: vi.fn() }];

  it.each<[string, Partial<SideStripProps>, boolean]>([
    ["nothing to show", {}, false],
    ["a command channel", { commandChannel: { id: "c", name: "Штаб" } }, true],
    [
      "an incoming whisper",
      {
        incoming: [{ identity: "w", name: "Вера", speaking: true }],
      },
      true,
    ],
    ["a whisper menu without a target", { whisperItems: items }, false],
    [
      "a whisper menu with a target",
      { whisperItems: items, side: side({ whisperTarget: target }) },
      true,
    ],
    [
      "a whisper menu while the whisper key is held",
      { whisperItems: items, talking: "whisper" },
      true,
    ],
    [
      "a target but the whisper control elsewhere",
      { side: side({ whisperTarget: target }) },
      false,
    ],
  ])("with %s is shown: %s", (_, over, shown) => {
    expect(sideStripShown({ ...quiet, ...over })).toBe(shown);
    render(<SideStrip {...quiet} {...over} />);
    expect(
      screen.queryByRole("region", { name: "Командирский канал и шёпот" }),
    ).toSatisfy((region) => (region !== null) === shown);
  });

  it("the command row reads the channel and its key state, and stops listening", async () => {
    const stop = vi.fn(async () => {});
    render(
      <SideStrip
        {...quiet}
        side={side({ commandState: "connecting", stopCommand: stop })}
        commandChannel={{ id: "c", name: "Штаб" }}
        talking="command"
      />,
    );
    expect(screen.getByText("Штаб").parentElement).toHaveTextContent(
      "Говорите в Штаб · подключаемся…",
    );
    expect(screen.getByText("нет клавиши")).toHaveAttribute(
      "data-tip",
      "Назначьте клавишу в настройках → Клавиши",
    );
    await userEvent.click(
      screen.getByRole("button", { name: "Перестать слушать командирский" }),
    );
    expect(stop).toHaveBeenCalledOnce();
  });

  it("a listen-only command channel says so instead of its key", () => {
    render(
      <SideStrip
        {...quiet}
        side={side({ commandCanSpeak: false, keyHint: () => "F8" })}
        commandChannel={{ id: "c", name: "Штаб" }}
      />,
    );
    expect(screen.getByText("только слушать")).toBeInTheDocument();
  });

  it("the whisper row names the target and opens and closes its menu", async () => {
    const choose = vi.fn();
    render(
      <SideStrip
        {...quiet}
        side={side({ whisperTarget: target })}
        whisperItems={[{ label: "Не шептать", onSelect: choose }]}
      />,
    );
    const row = screen.getByRole("button", { name: /Шёпот: Капитаны/ });
    expect(row).toHaveTextContent("Шёпот: КапитаныF9");
    await userEvent.click(row);
    const menu = screen.getByRole("menu", { name: "Кому шептать" });
    await userEvent.click(row);
    expect(menu).not.toBeInTheDocument();
    await userEvent.click(row);
    await userEvent.click(screen.getByRole("menuitem", { name: "Не шептать" }));
    expect(choose).toHaveBeenCalledOnce();
  });

  it("while the whisper key is held the row says one whispers", () => {
    render(
      <SideStrip
        {...quiet}
        whisperItems={items}
        talking="whisper"
        side={side({ keyHint: () => null })}
      />,
    );
    const row = screen.getByRole("button", { name: /Шепчете: —/ });
    expect(row).toHaveClass("is-whisper", "is-talking");
    expect(row).toHaveTextContent("нет клавиши");
  });
});
