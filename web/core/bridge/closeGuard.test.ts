import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { RUNNING_KEY } from "../journal/runningMarker";
import { installFakeShell, loadBridge, type FakeShell } from "./fakeShell";

let shell: FakeShell;

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
});

afterEach(() => {
  shell.uninstall();
  vi.useRealTimers();
});

async function mainWindow() {
  shell = installFakeShell("main");
  shell.answer("exit_app", () => null);
  const bridge = await loadBridge();
  bridge.installCloseHandler();
  await vi.waitFor(() =>
    expect(shell.listeners("app-close-requested")).toBe(1),
  );
  localStorage.setItem(RUNNING_KEY, '{"startedAt":1,"version":"0.22.1"}');
  return bridge;
}

const exited = () => shell.callNames().includes("exit_app");

describe("close request", () => {
  it("exits at once without a guard, after removing the running marker", async () => {
    await mainWindow();
    let markerAtExit: string | null = "unset";
    shell.answer("exit_app", () => {
      markerAtExit = localStorage.getItem(RUNNING_KEY);
      return null;
    });
    shell.emit("app-close-requested", null);
    await vi.advanceTimersByTimeAsync(0);
    expect(exited()).toBe(true);
    expect(markerAtExit).toBeNull();
  });

  it("waits for a guard that finishes, but no longer", async () => {
    const b = await mainWindow();
    const steps: string[] = [];
    b.setCloseGuard(async () => {
      await new Promise((r) => setTimeout(r, 300));
      steps.push("guard done");
    });
    shell.emit("app-close-requested", null);
    await vi.advanceTimersByTimeAsync(299);
    expect(exited()).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(steps).toEqual(["guard done"]);
    expect(exited()).toBe(true);
  });

  it("gives a hanging guard 1500 ms", async () => {
    const b = await mainWindow();
    b.setCloseGuard(() => new Promise(() => {}));
    shell.emit("app-close-requested", null);
    await vi.advanceTimersByTimeAsync(b.CLOSE_GUARD_MS - 1);
    expect(exited()).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(exited()).toBe(true);
  });

  it("exits even when the guard throws", async () => {
    const b = await mainWindow();
    b.setCloseGuard(() => {
      throw new Error("голос не отключился");
    });
    shell.emit("app-close-requested", null);
    await vi.advanceTimersByTimeAsync(0);
    expect(exited()).toBe(true);
  });

  it("a removed guard is no longer run; an older removal leaves a newer guard", async () => {
    const b = await mainWindow();
    const ran: string[] = [];
    const removeFirst = b.setCloseGuard(async () => void ran.push("first"));
    b.setCloseGuard(async () => void ran.push("second"));
    removeFirst();
    shell.emit("app-close-requested", null);
    await vi.advanceTimersByTimeAsync(0);
    expect(ran).toEqual(["second"]);
  });

  it("the overlay window does not answer close requests", async () => {
    shell = installFakeShell("overlay");
    const b = await loadBridge();
    b.installCloseHandler();
    await vi.advanceTimersByTimeAsync(0);
    expect(shell.listeners("app-close-requested")).toBe(0);
  });
});
