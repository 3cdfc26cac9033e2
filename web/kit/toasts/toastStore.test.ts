import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setDesignAttribute, setPageHidden, startCalm } from "../testing/page";
import {
  currentToasts,
  dismissToast,
  pauseToast,
  resumeToast,
  setToasts,
  subscribeToasts,
  toast,
} from "./toastStore";

const texts = () => currentToasts().map((t) => t.text);

beforeEach(() => {
  startCalm();
  setToasts([]);
});

afterEach(() => {
  vi.useRealTimers();
});

describe("default life", () => {
  it.each([
    ["classic", false, "info", 3000],
    ["classic", false, "success", 3000],
    ["classic", false, "error", 6000],
    ["v2-light", false, "info", 5000],
    ["v2-light", false, "success", 5000],
    ["v2-light", false, "error", 0],
    ["v2-light", true, "info", 3000],
    ["v2-light", true, "error", 6000],
    ["classic", true, "error", 6000],
  ] as const)("%s, hidden %s, %s → %i ms", (design, hidden, kind, life) => {
    setDesignAttribute(design);
    setPageHidden(hidden);
    toast("Готово", { kind });
    expect(currentToasts()[0]!.life).toBe(life);
  });

  it("is fixed when raised: a later design change does not alter it", () => {
    setDesignAttribute("v2-light");
    toast("Нет связи", { kind: "error" });
    setDesignAttribute("classic");
    vi.advanceTimersByTime(60_000);
    expect(texts()).toEqual(["Нет связи"]);
  });
});

describe("raising", () => {
  it("counts ids up and returns them", () => {
    const a = toast("раз");
    const b = toast("два");
    expect(b).toBe(a + 1);
    expect(currentToasts().map((t) => t.id)).toEqual([a, b]);
  });

  it("replaces a repeated notice and gives it a fresh life", () => {
    toast("Ник скопирован", { kind: "success" });
    vi.advanceTimersByTime(900);
    toast("Ник скопирован", { kind: "success" });
    expect(texts()).toEqual(["Ник скопирован"]);
    vi.advanceTimersByTime(2900);
    expect(texts()).toEqual(["Ник скопирован"]);
    vi.advanceTimersByTime(100);
    expect(texts()).toEqual([]);
  });

  it.each([
    ["another kind", { kind: "error" as const }],
    ["a title", { title: "Ошибка" }],
  ])("keeps the same text with %s as a separate toast", (_, options) => {
    toast("Не получилось");
    toast("Не получилось", options);
    expect(texts()).toEqual(["Не получилось", "Не получилось"]);
  });

  it("keeps the last three, and the dropped one's timer never fires", () => {
    const first = toast("1", { duration: 1000 });
    toast("2", { duration: 0 });
    toast("3", { duration: 0 });
    toast("4", { duration: 0 });
    expect(texts()).toEqual(["2", "3", "4"]);
    expect(vi.getTimerCount()).toBe(0);
    const stack = vi.fn();
    const stop = subscribeToasts(stack);
    vi.advanceTimersByTime(5000);
    expect(stack).not.toHaveBeenCalled();
    expect(currentToasts().some((t) => t.id === first)).toBe(false);
    stop();
  });

  it.each([
    ["0", 0],
    ["a negative number", -5],
    ["not a number", Number.NaN],
  ])("with duration %s stays until closed", (_, duration) => {
    const id = toast("Держится", { duration });
    vi.advanceTimersByTime(10 * 60_000);
    expect(texts()).toEqual(["Держится"]);
    dismissToast(id);
    expect(texts()).toEqual([]);
  });

  it("tells every mounted stack about each change", () => {
    const a = vi.fn();
    const b = vi.fn();
    const stopA = subscribeToasts(a);
    const stopB = subscribeToasts(b);
    const id = toast("раз");
    stopB();
    dismissToast(id);
    expect(a).toHaveBeenCalledTimes(2);
    expect(b).toHaveBeenCalledTimes(1);
    stopA();
  });
});

describe("pause and resume", () => {
  it("hovering 2900 ms into a 3000 ms life and leaving a minute later dismisses 100 ms after", () => {
    const id = toast("Ник скопирован");
    vi.advanceTimersByTime(2900);
    pauseToast(id);
    vi.advanceTimersByTime(60_000);
    expect(texts()).toEqual(["Ник скопирован"]);
    resumeToast(id);
    vi.advanceTimersByTime(99);
    expect(texts()).toEqual(["Ник скопирован"]);
    vi.advanceTimersByTime(1);
    expect(texts()).toEqual([]);
  });

  it("adds up several pauses and ignores a repeated pause or resume", () => {
    const id = toast("a", { duration: 1000 });
    vi.advanceTimersByTime(400);
    pauseToast(id);
    pauseToast(id);
    vi.advanceTimersByTime(5000);
    resumeToast(id);
    resumeToast(id);
    vi.advanceTimersByTime(400);
    pauseToast(id);
    vi.advanceTimersByTime(5000);
    resumeToast(id);
    vi.advanceTimersByTime(199);
    expect(texts()).toEqual(["a"]);
    vi.advanceTimersByTime(1);
    expect(texts()).toEqual([]);
  });

  it("does nothing for a toast without life or an unknown id", () => {
    const id = toast("b", { duration: 0 });
    pauseToast(id);
    resumeToast(id);
    pauseToast(999);
    resumeToast(999);
    expect(vi.getTimerCount()).toBe(0);
    expect(texts()).toEqual(["b"]);
  });
});
