import {
  ConnectionError,
  ConnectionErrorReason,
  LivekitError,
  PublishTrackError,
} from "livekit-client";
import {
  ApiError,
  httpErrorText,
  UNREACHABLE_TEXT,
} from "../../core/api/apiError";

export const SPEAKING_REFUSED_TEXT = "Сейчас вам нельзя говорить в этом канале";
export const MIC_PUBLISH_FAILED_TEXT =
  "Не удалось включить микрофон. Попробуйте ещё раз.";

/**
 * The library's connection failures in the words the user reads: a refused room token is a
 * missing right, anything else of the library's (timeouts, a server that does not answer, a
 * negotiation that broke off) an unreachable server.
 */
export function connectFailure(error: unknown): unknown {
  if (error instanceof ConnectionError)
    return error.reason === ConnectionErrorReason.NotAllowed
      ? new ApiError(httpErrorText(403), 403)
      : new ApiError(UNREACHABLE_TEXT, 0);
  return error instanceof LivekitError
    ? new ApiError(UNREACHABLE_TEXT, 0)
    : error;
}

/**
 * The library's failures to send the microphone, in the user's words: the media server's
 * refusal (a moderator's mute, a listen-only channel) or anything else of the library's.
 * The device's own failures pass on unchanged.
 */
export function publishFailure(error: unknown): unknown {
  if (error instanceof PublishTrackError && error.status === 403)
    return new ApiError(SPEAKING_REFUSED_TEXT, 403);
  return error instanceof LivekitError
    ? new ApiError(MIC_PUBLISH_FAILED_TEXT, 0)
    : error;
}
