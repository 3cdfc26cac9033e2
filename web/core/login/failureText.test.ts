import { describe, expect, it, vi } from "vitest";
import { ApiError } from "../api/apiError";
import { subscribeJournal, type JournalEvent } from "../journal/journal";
import { failureText } from "./failureText";

function journaledWhile(run: () => void): JournalEvent[] {
  const seen = vi.fn();
  const stop = subscribeJournal(seen);
  run();
  stop();
  return seen.mock.calls.map(([event]) => event as JournalEvent);
}

describe("failureText of a sign-in", () => {
  it("shows the service's words and journals nothing", () => {
    let text = "";
    const journaled = journaledWhile(() => {
      text = failureText(new ApiError("Неверный пароль", 401));
    });
    expect(text).toBe("Неверный пароль");
    expect(journaled).toEqual([]);
  });

  it("keeps the connection text for a fault of our own and journals it with its stack", () => {
    let text = "";
    const journaled = journaledWhile(() => {
      text = failureText(new TypeError("x.token is undefined"));
    });
    expect(text).toBe("Не удалось связаться с сервером");
    expect(journaled).toHaveLength(1);
    expect(journaled[0].kind).toBe("login.failed");
    expect(journaled[0].data?.error).toMatchObject({
      name: "TypeError",
      message: "x.token is undefined",
    });
    expect(
      String((journaled[0].data?.error as { stack: string }).stack),
    ).toContain("failureText.test");
  });
});
