import { ConnectionError } from "livekit-client";
import { describe, expect, it } from "vitest";
import { ApiError } from "../../core/api/apiError";
import { connectFailure } from "./livekitRoom";

describe("connectFailure", () => {
  it.each([
    [
      "a refused room token",
      ConnectionError.notAllowed("invalid token", 401),
      "Недостаточно прав",
      403,
    ],
    [
      "a time-out",
      ConnectionError.timeout("room connection has timed out (signal)"),
      "Не удалось связаться с сервером",
      0,
    ],
    [
      "an unreachable server",
      ConnectionError.serverUnreachable("fetch failed"),
      "Не удалось связаться с сервером",
      0,
    ],
    [
      "an internal failure",
      ConnectionError.internal("no message received as first message"),
      "Не удалось связаться с сервером",
      0,
    ],
  ])("shows %s in Russian with its status", (_what, error, text, status) => {
    const shown = connectFailure(error);
    expect(shown).toBeInstanceOf(ApiError);
    expect(shown).toMatchObject({ message: text, status });
  });

  it("passes other failures (the microphone's) on unchanged", () => {
    const denied = new DOMException("denied", "NotAllowedError");
    expect(connectFailure(denied)).toBe(denied);
  });
});
