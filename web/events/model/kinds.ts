import type { IconName } from "../../kit";
import type { EventAnswerKind } from "../../core/records/events";

// Kinds and answers come from the service; they are looked up in Maps so that a value such as
// "constructor" or "__proto__" is simply unknown rather than a property of every object.

export interface EventKindInfo {
  label: string;
  icon: IconName;
  defaultName: string;
}

export const EVENT_KINDS: ReadonlyMap<string, EventKindInfo> = new Map([
  ["train", { label: "Тренировка", icon: "target", defaultName: "Тренировка" }],
  ["mix", { label: "Микс", icon: "shuffle", defaultName: "Микс 5×5" }],
  ["match", { label: "Матч", icon: "trophy", defaultName: "Матч" }],
  ["other", { label: "Другое", icon: "calendar", defaultName: "" }],
]);

/** The kind's entry; an unknown kind reads as "other". */
export function eventKindOf(kind: string): EventKindInfo & { kind: string } {
  const known = EVENT_KINDS.get(kind);
  return known
    ? { kind, ...known }
    : { kind: "other", ...EVENT_KINDS.get("other")! };
}

export interface AnswerKindInfo {
  label: string;
  icon: IconName;
}

/** In the order of the answer buttons. */
export const ANSWER_KINDS: ReadonlyMap<EventAnswerKind, AnswerKindInfo> =
  new Map([
    ["yes", { label: "Иду", icon: "check" }],
    ["maybe", { label: "Может быть", icon: "help" }],
    ["no", { label: "Не иду", icon: "close" }],
  ] as const);

export function isAnswerKind(value: string): value is EventAnswerKind {
  return ANSWER_KINDS.has(value as EventAnswerKind);
}
