import { cleanup, render, screen } from "@testing-library/react";
import { act } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { VoiceQueue } from "../queue";
import { offerSeconds } from "./offerSeconds";
import { QueueBar } from "./QueueBar";
import { sideStripShown } from "./SideStrip";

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
  const quiet = { commandChannel: null, whispers: [] };
  it.each([
    ["nothing to show", quiet, false],
    [
      "a command channel",
      { ...quiet, commandChannel: { id: "c", name: "Штаб" } },
      true,
    ],
    [
      "an incoming whisper",
      {
        ...quiet,
        whispers: [
          { identity: "w", userId: "u", name: "Вера", speaking: true },
        ],
      },
      true,
    ],
  ])("with %s is shown: %s", (_, side, shown) => {
    expect(sideStripShown(side as never)).toBe(shown);
  });
});
