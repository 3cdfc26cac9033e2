import type { LocalPerson, RemotePerson, VoiceRoom } from "../room/voiceRoom";
import { SOMEONE } from "./voiceTexts";
import {
  ATTR_DEAFENED,
  WHISPER_PREFIX,
  type OwnStats,
  type ParticipantView,
  type WhisperSpeaker,
} from "./voiceState";

export const isWhisperer = (identity: string) =>
  identity.startsWith(WHISPER_PREFIX);

/** A measured figure; a negative one is no measurement. */
function measured(value: string | undefined): number | undefined {
  if (value === undefined || value.trim() === "") return undefined;
  const number = Number(value);
  return Number.isFinite(number) && number >= 0 ? number : undefined;
}

/** A remote participant's connection figures, as its own client wrote them. */
export function statsFromAttributes(
  attributes: Readonly<Record<string, string>>,
): OwnStats {
  const stats: OwnStats = {};
  const rtt = measured(attributes.ping_ms);
  const lossOut = measured(attributes.loss_out);
  const lossIn = measured(attributes.loss_in);
  if (rtt !== undefined) stats.rttMs = rtt;
  if (lossOut !== undefined) stats.lossPct = lossOut;
  if (lossIn !== undefined) stats.inLossPct = lossIn;
  return stats;
}

export interface LocalFacts {
  micEnabled: boolean;
  deafened: boolean;
  ownStats: OwnStats;
  /** The level monitor's speaking verdict, when it has one. */
  speaking(identity: string): boolean | undefined;
  volumeFor(identity: string): number;
  /** The participant's connection has been poor long enough to be marked. */
  unstable(identity: string): boolean;
}

function localView(local: LocalPerson, facts: LocalFacts): ParticipantView {
  return {
    identity: local.identity,
    name: local.name || local.identity,
    isLocal: true,
    isSpeaking: facts.speaking(local.identity) ?? local.isSpeaking,
    micEnabled: facts.micEnabled,
    deafened: facts.deafened,
    quality: local.quality,
    unstable: facts.unstable(local.identity),
    volume: 1,
    stats: facts.ownStats,
  };
}

function remoteView(person: RemotePerson, facts: LocalFacts): ParticipantView {
  return {
    identity: person.identity,
    name: person.name || person.identity,
    isLocal: false,
    isSpeaking: facts.speaking(person.identity) ?? person.isSpeaking,
    micEnabled: person.micEnabled,
    deafened: person.attributes[ATTR_DEAFENED] === "1",
    quality: person.quality,
    unstable: facts.unstable(person.identity),
    volume: facts.volumeFor(person.identity),
    stats: statsFromAttributes(person.attributes),
  };
}

export function participantViews(
  room: VoiceRoom,
  facts: LocalFacts,
): ParticipantView[] {
  const views: ParticipantView[] = [];
  if (room.local.identity) views.push(localView(room.local, facts));
  for (const person of room.remotes())
    if (person.identity && !isWhisperer(person.identity))
      views.push(remoteView(person, facts));
  return views;
}

/** Whisperers that can be heard right now. */
export function whisperSpeakers(
  room: VoiceRoom,
  facts: LocalFacts,
): WhisperSpeaker[] {
  return room
    .remotes()
    .filter(
      (person) =>
        isWhisperer(person.identity) &&
        person
          .audio()
          .some((publication) => publication.subscribed && !publication.muted),
    )
    .map((person) => ({
      identity: person.identity,
      userId: person.identity.slice(WHISPER_PREFIX.length),
      name: person.name || SOMEONE,
      speaking: facts.speaking(person.identity) ?? person.isSpeaking,
    }));
}
