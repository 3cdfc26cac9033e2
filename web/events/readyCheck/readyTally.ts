import type {
  ReadyAnswerState,
  ReadyCheck,
  ReadyDisplayState,
} from "./readyCheckRecord";

export interface ReadyTallyEntry {
  id: string;
  name: string;
  state: ReadyDisplayState;
}

/** Every participant once in `all`, and again in the groups their state puts them in. */
export interface ReadyTally {
  all: ReadyTallyEntry[];
  here: ReadyTallyEntry[];
  yes: ReadyTallyEntry[];
  no: ReadyTallyEntry[];
  wait: ReadyTallyEntry[];
  none: ReadyTallyEntry[];
  left: ReadyTallyEntry[];
}

export type ReadyStatus = "run" | "all" | "some" | "cancel";

export function readyParticipantState(
  state: ReadyAnswerState,
  ended: boolean,
): ReadyDisplayState {
  return ended && state === "pending" ? "no_answer" : state;
}

export function readyTally(check: ReadyCheck, ended: boolean): ReadyTally {
  const all = check.participants.map((p) => ({
    id: p.user_id,
    name: p.name,
    state: readyParticipantState(p.state, ended),
  }));
  const having = (state: ReadyDisplayState) =>
    all.filter((p) => p.state === state);
  return {
    all,
    here: all.filter((p) => p.state !== "left"),
    yes: having("ready"),
    no: having("not_ready"),
    wait: having("pending"),
    none: having("no_answer"),
    left: having("left"),
  };
}

export function readyStatus(check: ReadyCheck, ended: boolean): ReadyStatus {
  if (check.cancelled) return "cancel";
  if (!ended) return "run";
  const tally = readyTally(check, ended);
  return tally.here.length > 0 && tally.here.length === tally.yes.length
    ? "all"
    : "some";
}

export const capitalize = (text: string): string =>
  text.charAt(0).toUpperCase() + text.slice(1);

export function readyTallyText(tally: ReadyTally): string {
  const parts = [];
  if (tally.no.length > 0) parts.push(`не готов ${tally.no.length}`);
  if (tally.wait.length > 0) parts.push(`ждём ${tally.wait.length}`);
  return parts.length > 0 ? parts.join(", ") : "все ответили";
}

function namesGroup(
  group: ReadyTallyEntry[],
  me: string,
  [one, many]: [string, string],
): string | null {
  if (group.length === 0) return null;
  const names = group.map((p) => (p.id === me ? "вы" : p.name)).join(", ");
  const plural = group.length > 1 || group[0].id === me;
  return `${plural ? many : one}: ${names}`;
}

/** Who held the group back, naming the user as "вы"; empty when nobody did. */
export function notReadyText(tally: ReadyTally, me: string): string {
  return [
    namesGroup(tally.no, me, ["Не готов", "Не готовы"]),
    namesGroup(tally.none, me, ["Не ответил", "Не ответили"]),
  ]
    .filter((part) => part !== null)
    .join(". ");
}
