import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../bridge/fakeShell";

let shell: FakeShell;

beforeEach(() => {
  vi.useFakeTimers();
  vi.resetModules();
  shell = installFakeShell();
});

afterEach(() => {
  shell.uninstall();
  vi.useRealTimers();
});

async function start() {
  const { startUiHeartbeat } = await import("./uiHeartbeat");
  const { logEvent } = await import("../journal/journal");
  return { startUiHeartbeat, logEvent };
}

const beats = () =>
  shell.calls
    .filter((c) => c.name === "ui_heartbeat")
    .map((c) => c.args as { visible: boolean; events: { kind: string }[] });

describe("UI heartbeat", () => {
  it("beats at once, every 2 s and on visibility changes, with the new journal entries", async () => {
    shell.answer("ui_heartbeat", () => null);
    const { startUiHeartbeat, logEvent } = await start();
    startUiHeartbeat();
    startUiHeartbeat();
    await vi.advanceTimersByTimeAsync(0);
    logEvent("a");
    logEvent("b");
    await vi.advanceTimersByTimeAsync(2000);
    document.dispatchEvent(new Event("visibilitychange"));
    await vi.advanceTimersByTimeAsync(0);
    expect(beats().map((b) => b.events.map((e) => e.kind))).toEqual([
      [],
      ["a", "b"],
      [],
    ]);
    expect(beats()[0]!.visible).toBe(true);
  });

  it("keeps the events of failed beats, oldest first, at most 300", async () => {
    let fail = true;
    shell.answer("ui_heartbeat", () => {
      if (fail) throw "недоступно";
      return null;
    });
    const { startUiHeartbeat, logEvent } = await start();
    startUiHeartbeat();
    for (let round = 0; round < 3; round++) {
      for (let i = 0; i < 120; i++) logEvent(`e${round * 120 + i}`);
      await vi.advanceTimersByTimeAsync(2000);
    }
    fail = false;
    logEvent("last");
    await vi.advanceTimersByTimeAsync(2000);
    const sent = beats()
      .at(-1)!
      .events.map((e) => e.kind);
    expect(sent).toHaveLength(300);
    expect(sent[0]).toBe("e61");
    expect(sent.at(-1)).toBe("last");
    await vi.advanceTimersByTimeAsync(2000);
    expect(beats().at(-1)!.events).toEqual([]);
  });
});
