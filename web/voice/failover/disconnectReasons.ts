import { ApiError } from "../../core/api/apiError";

// The protocol's disconnect reasons that mean the server or the user ended the session on
// purpose; reconnecting elsewhere would only fight that decision.
const FINAL_REASONS = new Set([
  1, // CLIENT_INITIATED
  2, // DUPLICATE_IDENTITY
  4, // PARTICIPANT_REMOVED
  5, // ROOM_DELETED
  10, // ROOM_CLOSED
  12, // USER_REJECTED
]);

export function isFinalDisconnectReason(reason: number | undefined): boolean {
  return reason !== undefined && FINAL_REASONS.has(reason);
}

/** The service refuses this user the channel (no access, full, kicked): retrying won't help. */
export function isRefusal(error: unknown): boolean {
  return (
    error instanceof ApiError &&
    error.status >= 400 &&
    error.status <= 499 &&
    error.status !== 408 &&
    error.status !== 429
  );
}
