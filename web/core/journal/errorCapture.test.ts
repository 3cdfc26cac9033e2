import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { installErrorCapture } from "./errorCapture";
import { subscribeJournal, type JournalEvent } from "./journal";

let seen: JournalEvent[] = [];
const printed = vi.fn();

beforeAll(() => {
  // The capture wraps whatever console functions exist when it is installed.
  console.warn = printed;
  console.error = printed;
  installErrorCapture();
  installErrorCapture();
  subscribeJournal((event) => seen.push(event));
});

afterEach(() => {
  seen = [];
  printed.mockClear();
});

describe("installErrorCapture", () => {
  it("records console warnings once and still prints them", () => {
    const args = ["сбой", new TypeError("нет"), { token: "t", n: 1 }, 3];
    console.warn(...args);
    expect(seen).toEqual([
      expect.objectContaining({
        kind: "console.warn",
        data: { text: 'сбой TypeError: нет {"token":"[redacted]","n":1} 3' },
      }),
    ]);
    expect(printed).toHaveBeenCalledWith(...args);
  });

  it("records console errors", () => {
    console.error("плохо");
    expect(seen.map((e) => [e.kind, e.data])).toEqual([
      ["console.error", { text: "плохо" }],
    ]);
  });

  it.each([
    [
      "an uncaught error",
      () => {
        const error = new Error("упало");
        window.dispatchEvent(
          new ErrorEvent("error", {
            message: "упало",
            filename: "app.js",
            lineno: 3,
            colno: 7,
            error,
          }),
        );
      },
      "error",
      { message: "упало", source: "app.js", line: 3, col: 7 },
    ],
    [
      "a rejection with a reason that is not an error",
      () => {
        const event = new Event("unhandledrejection") as Event & {
          reason?: unknown;
        };
        event.reason = 42;
        window.dispatchEvent(event);
      },
      "error.promise",
      { reason: "42" },
    ],
    [
      "going offline",
      () => window.dispatchEvent(new Event("offline")),
      "net.offline",
      undefined,
    ],
    [
      "a visibility change",
      () => document.dispatchEvent(new Event("visibilitychange")),
      "app.visibility",
      { state: "visible" },
    ],
  ])("records %s", (_, happen, kind, data) => {
    happen();
    expect(seen).toHaveLength(1);
    expect(seen[0].kind).toBe(kind);
    if (data === undefined) expect(seen[0].data).toBeUndefined();
    else expect(seen[0].data).toMatchObject(data);
  });
});
