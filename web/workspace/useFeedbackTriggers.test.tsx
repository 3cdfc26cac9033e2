import { act, cleanup, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../core/bridge/fakeShell";

let shell: FakeShell;

// The page-wide parts (the bridge, the once-per-page start, the journal, the toasts) are
// fresh for each test, as on a fresh page.
async function mount(
  beta: boolean,
  { intent = null as string | null, uncleanRun = false } = {},
) {
  vi.resetModules();
  shell.answer("take_startup_intent", () => intent);
  if (uncleanRun)
    localStorage.setItem(
      "pelk:running",
      JSON.stringify({ startedAt: 1, version: "0.22.1" }),
    );
  const marker = await import("../core/journal/runningMarker");
  marker.startRunningMarker("0.22.1");
  const { useFeedbackTriggers } = await import("./useFeedbackTriggers");
  const toasts = await import("../kit/toasts/toastStore");
  const journal = await import("../core/journal/journal");
  const open = vi.fn();
  function Probe() {
    useFeedbackTriggers(beta, open);
    return null;
  }
  render(<Probe />);
  await act(async () => {});
  const texts = () => toasts.currentToasts().map((t) => t.text);
  return { open, texts, toasts, journal };
}

beforeEach(() => {
  shell = installFakeShell();
});
afterEach(() => {
  cleanup();
  shell.uninstall();
  localStorage.clear();
});

const CRASH = "Похоже, прошлый раз pelk закрылся с ошибкой или завис";
const HANG =
  "pelk не отвечал, окно перезапущено. Расскажете, что было перед этим?";

describe("what opens a problem report besides the rail", () => {
  it.each<{
    name: string;
    beta: boolean;
    intent: string | null;
    uncleanRun: boolean;
    opened: (string | undefined)[][];
    toasts: string[];
  }>([
    {
      name: "the intent report opens the freeze form for anyone",
      beta: false,
      intent: "report",
      uncleanRun: true,
      opened: [["freeze"]],
      toasts: [],
    },
    {
      name: "a window rebuilt after a hang asks a tester",
      beta: true,
      intent: "hang-recovered",
      uncleanRun: true,
      opened: [],
      toasts: [HANG],
    },
    {
      name: "a window rebuilt after a hang asks nobody else",
      beta: false,
      intent: "hang-recovered",
      uncleanRun: false,
      opened: [],
      toasts: [],
    },
    {
      name: "a run that ended badly asks a tester when no intent explains it",
      beta: true,
      intent: null,
      uncleanRun: true,
      opened: [],
      toasts: [CRASH],
    },
    {
      name: "a clean previous run asks nothing",
      beta: true,
      intent: null,
      uncleanRun: false,
      opened: [],
      toasts: [],
    },
  ])("$name", async ({ beta, intent, uncleanRun, opened, toasts }) => {
    const view = await mount(beta, { intent, uncleanRun });
    expect(view.open.mock.calls).toEqual(opened);
    expect(view.texts()).toEqual(toasts);
    for (const t of view.toasts.currentToasts()) {
      act(() => t.action?.onClick());
      expect(view.open).toHaveBeenLastCalledWith("freeze");
    }
  });

  it.each([
    [true, 1],
    [false, 0],
  ])(
    "Ctrl+Shift+B without Alt opens the form only for a tester (tester: %s, opened: %i)",
    async (beta, n) => {
      const { open } = await mount(beta);
      const press = (init: KeyboardEventInit) =>
        window.dispatchEvent(
          new KeyboardEvent("keydown", {
            code: "KeyB",
            cancelable: true,
            ...init,
          }),
        );
      press({ ctrlKey: true, shiftKey: true, altKey: true });
      press({ ctrlKey: true });
      press({ ctrlKey: true, shiftKey: true });
      expect(open).toHaveBeenCalledTimes(n);
    },
  );

  it("the shell's open-feedback event opens the form without a category", async () => {
    const { open } = await mount(false);
    act(() => shell.emit("open-feedback", null));
    expect(open).toHaveBeenCalledWith();
  });

  it("repeated voice drops prompt a tester once and journal the prompt", async () => {
    const { open, texts, journal, toasts } = await mount(true);
    act(() => {
      for (let i = 0; i < 4; i++)
        journal.logEvent("voice.state", { state: "reconnecting" });
    });
    expect(texts()).toEqual([
      "Связь с голосом несколько раз обрывалась. Расскажете, что было?",
    ]);
    expect(
      journal.recentEvents().filter((e) => e.kind === "feedback.prompt"),
    ).toEqual([
      expect.objectContaining({ data: { kind: "voice-reconnects" } }),
    ]);
    act(() => toasts.currentToasts()[0].action?.onClick());
    expect(open).toHaveBeenCalledWith("voice");
  });
});
