import type { VoiceOccupant } from "../../core/records/communities";
import type { VoiceState } from "../engine/voiceState";
import { loadVolumes, type Volumes } from "../settings/volumes";
import type { StageParticipant } from "./tileState";

/** How long after joining someone the media room does not list yet still shows. */
export const FRESH_OCCUPANT_MS = 5000;

function placeholder(
  o: VoiceOccupant,
  volumes: Volumes,
  connecting: boolean,
): StageParticipant {
  return {
    identity: o.user_id,
    name: o.name,
    isLocal: false,
    isSpeaking: false,
    micEnabled: true,
    deafened: false,
    quality: "unknown",
    unstable: false,
    volume: volumes.get(o.user_id) ?? 1,
    stats: {},
    connecting,
  };
}

/** The room's people plus those the service seats who are still on their way in. */
export function withPendingOccupants(
  participants: readonly StageParticipant[],
  occupants: readonly VoiceOccupant[],
  volumes: Volumes,
  now = Date.now(),
): StageParticipant[] {
  const here = new Set(participants.map((p) => p.identity));
  const fresh = occupants.filter(
    (o) =>
      !here.has(o.user_id) &&
      (o.connecting !== undefined ||
        (o.joined !== undefined && now - o.joined < FRESH_OCCUPANT_MS)),
  );
  return [...participants, ...fresh.map((o) => placeholder(o, volumes, true))];
}

/** While the user's own connection is made: the user first, then who is already there. */
export function connectingParticipants(
  me: { id: string; name: string },
  occupants: readonly VoiceOccupant[],
  { deafened, volumes }: { deafened: boolean; volumes: Volumes },
): StageParticipant[] {
  const self: StageParticipant = {
    ...placeholder({ user_id: me.id, name: me.name }, volumes, true),
    isLocal: true,
    deafened,
    volume: 1,
  };
  const others = occupants
    .filter((o) => o.user_id !== me.id)
    .map((o) => placeholder(o, volumes, o.connecting !== undefined));
  return [self, ...others];
}

/** Whom the stage shows: the room's people and placeholders, or everyone while connecting. */
export function stageParticipants(
  state: Pick<VoiceState, "connectionState" | "participants" | "deafened">,
  me: { id: string; name: string },
  occupants: readonly VoiceOccupant[],
): StageParticipant[] {
  const volumes = loadVolumes();
  return state.connectionState === "connected"
    ? withPendingOccupants(state.participants, occupants, volumes)
    : connectingParticipants(me, occupants, {
        deafened: state.deafened,
        volumes,
      });
}
