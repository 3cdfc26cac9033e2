import type { StageParticipant } from "./tileState";

/** Participant `i` of a test room: the first one is the user. */
export const stagePerson = (i: number): StageParticipant => ({
  identity: `u${i}`,
  name: i === 0 ? "Я" : `Участник ${i}`,
  isLocal: i === 0,
  isSpeaking: false,
  micEnabled: true,
  deafened: false,
  quality: "good",
  unstable: false,
  volume: 1,
  stats: {},
});

export const stageRoom = (n: number) =>
  Array.from({ length: n }, (_, i) => stagePerson(i));
