import {
  ConnectionError,
  NegotiationError,
  PublishTrackError,
  UnexpectedConnectionState,
} from "livekit-client";
import { describe, expect, it } from "vitest";
import { ApiError } from "../../core/api/apiError";
import { connectFailure, publishFailure } from "./livekitFailures";

describe("the library's failures in the user's words", () => {
  it.each([
    [
      "a refused room token",
      connectFailure,
      ConnectionError.notAllowed("invalid token", 401),
      "Недостаточно прав",
      403,
    ],
    [
      "a time-out",
      connectFailure,
      ConnectionError.timeout("room connection has timed out (signal)"),
      "Не удалось связаться с сервером",
      0,
    ],
    [
      "an unreachable server",
      connectFailure,
      ConnectionError.serverUnreachable("fetch failed"),
      "Не удалось связаться с сервером",
      0,
    ],
    [
      "an internal failure",
      connectFailure,
      ConnectionError.internal("no message received as first message"),
      "Не удалось связаться с сервером",
      0,
    ],
    [
      "a negotiation broken off while joining",
      connectFailure,
      new NegotiationError("negotiation timed out"),
      "Не удалось связаться с сервером",
      0,
    ],
    [
      "the media server refusing the microphone",
      publishFailure,
      new PublishTrackError(
        "failed to publish track, insufficient permissions",
        403,
      ),
      "Сейчас вам нельзя говорить в этом канале",
      403,
    ],
    [
      "publishing while the room is not connected",
      publishFailure,
      new UnexpectedConnectionState("cannot publish track when not connected"),
      "Не удалось включить микрофон. Попробуйте ещё раз.",
      0,
    ],
  ])(
    "shows %s in Russian with its status",
    (_what, map, error, text, status) => {
      const shown = map(error);
      expect(shown).toBeInstanceOf(ApiError);
      expect(shown).toMatchObject({ message: text, status });
    },
  );

  it("passes the microphone's own failures on unchanged", () => {
    const denied = new DOMException("denied", "NotAllowedError");
    expect(connectFailure(denied)).toBe(denied);
    expect(publishFailure(denied)).toBe(denied);
  });
});
