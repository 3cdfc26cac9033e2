import { beforeEach, describe, expect, it, vi } from "vitest";

type JournalModule = typeof import("./journal");
let journal: JournalModule;

// The journal lives for the page; each test starts with an empty one.
beforeEach(async () => {
  vi.resetModules();
  journal = await import("./journal");
});

describe("logEvent", () => {
  it.each([
    ["no data", undefined, undefined],
    ["null", null, undefined],
    ["an empty object", {}, undefined],
    ["data", { n: 1 }, { n: 1 }],
  ])("with %s", (_, data, stored) => {
    journal.logEvent("app.start", data);
    const [entry] = journal.recentEvents();
    expect(entry.kind).toBe("app.start");
    expect(entry.data).toEqual(stored);
    expect("data" in entry).toBe(stored !== undefined);
  });

  it("the 1201st entry cuts the journal to the newest 1000", () => {
    for (let i = 1; i <= 1200; i++) journal.logEvent("n", { i });
    expect(journal.journalSize()).toBe(1200);
    journal.logEvent("n", { i: 1201 });
    expect(journal.journalSize()).toBe(1000);
    const recent = journal.recentEvents();
    expect(recent).toHaveLength(1000);
    expect(recent[0].data).toEqual({ i: 202 });
  });

  it("recentEvents keeps the last 15 minutes and never more than 1000", () => {
    vi.useFakeTimers({ now: 0 });
    journal.logEvent("old");
    vi.setSystemTime(1);
    for (let i = 0; i < 1100; i++) journal.logEvent("new");
    expect(journal.recentEvents(900_000).map((e) => e.kind)).toEqual(
      Array(1000).fill("new"),
    );
    expect(journal.recentEvents(900_002)).toHaveLength(0);
    vi.useRealTimers();
  });

  it("a listener that throws stops neither the others nor the caller", () => {
    const seen: string[] = [];
    journal.subscribeJournal(() => {
      throw new Error("broken reader");
    });
    const stop = journal.subscribeJournal((e) => seen.push(e.kind));
    expect(() => journal.logEvent("a")).not.toThrow();
    stop();
    journal.logEvent("b");
    expect(seen).toEqual(["a"]);
  });

  it("sanitises what it stores", () => {
    journal.logEvent("api.error", { detail: "x".repeat(600), token: "t" });
    expect(journal.recentEvents()[0].data).toEqual({
      detail: `${"x".repeat(500)}…`,
      token: "[redacted]",
    });
  });
});

describe("server event trail", () => {
  it("keeps at most 360 marks and cuts to the newest 300", async () => {
    const trail = await import("./serverEvents");
    for (let i = 1; i <= 360; i++) trail.noteServerEvent(`e${i}`);
    expect(trail.recentServerEvents()).toHaveLength(300);
    expect(trail.recentServerEvents()[0].type).toBe("e61");
    trail.noteServerEvent("e361");
    expect(trail.recentServerEvents().map((m) => m.type)).toEqual(
      Array.from({ length: 300 }, (_, i) => `e${i + 62}`),
    );
  });
});
