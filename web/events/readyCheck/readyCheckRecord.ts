import type { Iso } from "../../core/records/users";

export type ReadyAnswerState = "pending" | "ready" | "not_ready" | "left";
/** What a participant shows: a pending answer becomes "no_answer" once the check has ended. */
export type ReadyDisplayState = ReadyAnswerState | "no_answer";

export interface ReadyParticipant {
  user_id: string;
  name: string;
  state: ReadyAnswerState;
}

/** A ready check as the service sends it, on the socket and as every action's answer. */
export interface ReadyCheck {
  id: string;
  channel_id: string;
  by: string;
  by_id: string;
  seconds: number;
  started_at: Iso;
  deadline: Iso;
  /** The service's clock when it sent this copy. */
  now: Iso | null;
  done: boolean;
  cancelled: boolean;
  cancelled_by: string | null;
  cancelled_by_id: string | null;
  participants: ReadyParticipant[];
}

const ANSWER_STATES: readonly string[] = [
  "pending",
  "ready",
  "not_ready",
  "left",
];
const DEFAULT_SECONDS = 30;

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const textOf = (value: unknown): string | null =>
  typeof value === "string" ? value : null;
const timeOf = (value: unknown): Iso | null =>
  typeof value === "string" && !Number.isNaN(Date.parse(value)) ? value : null;

function participantOf(value: unknown): ReadyParticipant | null {
  if (!isObject(value)) return null;
  const { user_id, name, state } = value;
  if (typeof user_id !== "string" || typeof state !== "string") return null;
  if (!ANSWER_STATES.includes(state)) return null;
  return {
    user_id,
    name: textOf(name) ?? "",
    state: state as ReadyAnswerState,
  };
}

/**
 * Reads a record from the service; one without an id, a channel or usable times is
 * dropped (null), since no countdown could be run for it.
 */
export function readReadyCheck(value: unknown): ReadyCheck | null {
  if (!isObject(value)) return null;
  const id = textOf(value.id);
  const channelId = textOf(value.channel_id);
  const startedAt = timeOf(value.started_at);
  const deadline = timeOf(value.deadline);
  if (!id || !channelId || !startedAt || !deadline) return null;
  const participants = Array.isArray(value.participants)
    ? value.participants.map(participantOf)
    : [];
  return {
    id,
    channel_id: channelId,
    by: textOf(value.by) ?? "",
    by_id: textOf(value.by_id) ?? "",
    seconds:
      typeof value.seconds === "number" && value.seconds > 0
        ? value.seconds
        : DEFAULT_SECONDS,
    started_at: startedAt,
    deadline,
    now: timeOf(value.now),
    done: value.done === true,
    cancelled: value.cancelled === true,
    cancelled_by: textOf(value.cancelled_by),
    cancelled_by_id: textOf(value.cancelled_by_id),
    participants: participants.filter((p) => p !== null),
  };
}
