import {
  act,
  cleanup,
  fireEvent,
  render,
  renderHook,
  screen,
} from "@testing-library/react";
import type { ApiClient } from "../../core/api/apiClient";
import type { Me } from "../../core/records/users";
import { CustomStatusDialog } from "./CustomStatusDialog";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { pinTimeZone } from "../../events/testing/pinTimeZone";
import { ACTIVITY_EXPIRY } from "../../kit";
import {
  activityToSave,
  cleanActivityText,
  startingChoice,
} from "./customStatus";
import { systemIdleMs, useIdleDetector } from "./useIdleDetector";

vi.mock("../../core/bridge", () => ({ idleSeconds: async () => null }));

const MIN = 60_000;

// A zone with daylight saving, so that its 23- and 25-hour days are really met.
pinTimeZone("Europe/Berlin");

describe("useIdleDetector", () => {
  beforeEach(() => {
    vi.useFakeTimers({
      toFake: ["setInterval", "clearInterval", "Date", "performance"],
    });
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  /** Runs the detector with a shell answering `system` seconds; returns what it reported. */
  function detector(system: () => unknown, holdActive = false) {
    const reports: (number | null)[] = [];
    const view = renderHook(
      ({ hold }) =>
        useIdleDetector((since) => reports.push(since), hold, {
          systemIdle: async () => system(),
        }),
      { initialProps: { hold: holdActive } },
    );
    const wait = async (ms: number) => {
      await act(async () => {
        await vi.advanceTimersByTimeAsync(ms);
      });
    };
    return { reports, wait, view };
  }

  it.each([
    ["no shell: the page's own idle time", () => null, 20, 11],
    ["a small system idle time: typing in another program", () => 30, 20, null],
    ["a shell answer that is no number counts as none", () => "12", 20, 11],
    ["a negative answer counts as none", () => -5, 20, 11],
    ["an infinite answer counts as none", () => Infinity, 20, 11],
  ])("%s", async (_, system, minutes, idleFor) => {
    const start = Date.now();
    const { reports, wait } = detector(system);
    await wait(minutes * MIN);
    const last = reports.at(-1);
    if (idleFor === null) expect(last).toBeNull();
    else {
      // The first poll at or past ten minutes reports when the page was last touched.
      expect(reports).toContain(start);
      expect(last).toBe(start);
    }
  });

  it("holds off idleness in voice, but not once in the AFK channel", async () => {
    const { reports, wait, view } = detector(() => null, true);
    await wait(20 * MIN);
    expect(reports.every((r) => r === null)).toBe(true);
    view.rerender({ hold: false });
    await wait(0.5 * MIN);
    expect(reports.at(-1)).not.toBeNull();
  });

  it("input after ten idle minutes reports the user back at once", async () => {
    const { reports, wait } = detector(() => null);
    await wait(11 * MIN);
    expect(reports.at(-1)).not.toBeNull();
    const count = reports.length;
    window.dispatchEvent(new Event("keydown"));
    expect(reports.slice(count)).toEqual([null]);
  });

  it("a wall-clock jump forward does not fake idleness", async () => {
    const { reports, wait } = detector(() => null);
    vi.setSystemTime(Date.now() + 60 * MIN);
    await wait(1 * MIN);
    expect(reports.at(-1)).toBeNull();
  });

  it.each([
    [12, 12_000],
    [0, 0],
    [null, null],
    [Number.NaN, null],
    ["3", null],
  ])("the shell's %s seconds read as %s ms", (value, ms) => {
    expect(systemIdleMs(value)).toBe(ms);
  });
});

describe("custom status", () => {
  const now = new Date(2026, 2, 28, 14, 10);

  it.each([
    ["   ", ""],
    ["  ищу   2 \\t на миксы ", "ищу 2 на миксы"],
  ])("the text %j is sent as %j", (text, clean) => {
    expect(cleanActivityText(text.replace("\\t", "\t"))).toBe(clean);
  });

  it.each([
    ["no activity", null, { icon: null, text: "", expiry: "1h", kept: null }],
    [
      "an activity without an end",
      { text: "тут", icon: "coffee", until: null },
      { icon: "coffee", text: "тут", expiry: "never", kept: null },
    ],
    [
      "an activity with an end keeps it",
      {
        text: "тут",
        icon: null,
        until: new Date(2026, 2, 28, 23, 59, 59).toISOString(),
      },
      {
        icon: null,
        text: "тут",
        expiry: "keep",
        kept: new Date(2026, 2, 28, 23, 59, 59).toISOString(),
      },
    ],
  ])("starts from %s", (_, activity, expected) => {
    expect(startingChoice({ activity }, now)).toEqual(expected);
  });

  it("saving a kept end sends that end; a preset sends its time from now", () => {
    const kept = new Date(2026, 2, 28, 23, 59, 59).toISOString();
    expect(activityToSave(" a ", null, "keep", kept, now).until).toBe(kept);
    expect(activityToSave("a", null, "30m", null, now).until).toBe(
      new Date(2026, 2, 28, 14, 40).toISOString(),
    );
    expect(activityToSave("a", null, "never", null, now).until).toBeNull();
  });

  it("«До конца дня» ends at 23:59:59 local time, also on a daylight-saving day", () => {
    const today = ACTIVITY_EXPIRY.find((e) => e.id === "today")!;
    for (const day of [
      new Date(2026, 2, 29, 1, 30),
      new Date(2026, 9, 25, 1, 30),
    ]) {
      const end = today.until(day)!;
      expect([
        end.getDate(),
        end.getHours(),
        end.getMinutes(),
        end.getSeconds(),
      ]).toEqual([day.getDate(), 23, 59, 59]);
    }
  });
});

describe("custom status dialog", () => {
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  function openDialog(activity: Me["activity"]) {
    const setPresence = vi.fn(async () => ({}) as Me);
    const me = { id: "me", display_name: "Я", activity } as Me;
    render(
      <CustomStatusDialog
        api={{ setPresence } as unknown as ApiClient}
        me={me}
        onMe={() => {}}
        onClose={() => {}}
      />,
    );
    return { setPresence, box: screen.getByRole("textbox") };
  }

  it("a status that ends while the dialog is open is saved with the end it had, not without one", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2026, 2, 28, 14, 10));
    const until = new Date(2026, 2, 28, 14, 11).toISOString();
    const { setPresence, box } = openDialog({ text: "тут", icon: null, until });
    vi.setSystemTime(new Date(2026, 2, 28, 14, 15));
    fireEvent.change(box, { target: { value: "тут ещё" } });
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Сохранить" }));
    });
    expect(setPresence).toHaveBeenCalledWith({
      activity: { text: "тут ещё", icon: null, until },
    });
  });

  it("counts an emoji as one character and takes no more than 60", () => {
    const { box } = openDialog(null);
    fireEvent.change(box, { target: { value: "🙂".repeat(59) } });
    expect(screen.getByText("59/60")).toBeInTheDocument();
    fireEvent.change(box, { target: { value: "🙂".repeat(59) + "ab" } });
    expect(box).toHaveValue("🙂".repeat(59) + "a");
    expect(screen.getByText("60/60")).toBeInTheDocument();
  });
});
