import { act, cleanup, render } from "@testing-library/react";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../core/bridge/fakeShell";

let shell: FakeShell;

beforeEach(() => {
  shell = installFakeShell();
});
afterEach(() => {
  cleanup();
  shell.uninstall();
});

it("takes the startup intent from the shell once, however many wait for it", async () => {
  vi.resetModules();
  let answer: (intent: string) => void = () => {};
  shell.answer(
    "take_startup_intent",
    () => new Promise<string>((resolve) => (answer = resolve)),
  );
  const { startupIntentOnce } = await import("../core/feedback");
  const { useFeedbackTriggers } = await import("./useFeedbackTriggers");
  const journal = await import("../core/journal/journal");
  const open = vi.fn();
  // Two places of the page wait for the answer before the shell has given it.
  function Probe() {
    useFeedbackTriggers(false, open);
    return null;
  }
  render(
    <>
      <Probe />
      <Probe />
    </>,
  );
  const early = startupIntentOnce();
  await act(async () => answer("report"));

  expect(await early).toBe("report");
  expect(await startupIntentOnce()).toBe("report");
  expect(shell.callNames().filter((n) => n === "take_startup_intent")).toEqual([
    "take_startup_intent",
  ]);
  expect(open.mock.calls).toEqual([["freeze"]]);
  expect(journal.recentEvents().filter((e) => e.kind === "app.intent")).toEqual(
    [expect.objectContaining({ data: { intent: "report" } })],
  );
});
