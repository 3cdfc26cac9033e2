import type { Channel, VoiceOccupant } from "../../core/records/communities";
import type { VoiceParticipantLike } from "../../core/signedIn/features";

export const FRESH_OCCUPANT_MS = 5000;

/** A person row of a voice card before the member record is looked up. */
export interface MapOccupant {
  id: string;
  name: string;
  speaking: boolean;
  muted: boolean;
  deafened: boolean;
  connecting: boolean;
  coming: boolean;
}

/** Still connecting, or joined only moments ago. */
export function isFreshOccupant(occupant: VoiceOccupant, now: number): boolean {
  return (
    occupant.connecting !== undefined ||
    (occupant.joined !== undefined && now - occupant.joined < FRESH_OCCUPANT_MS)
  );
}

export interface OccupantContext {
  meId: string;
  meName: string;
  /** The user's own voice channel, or null. */
  voiceChannelId: string | null;
  /** The command channel listened to, and who speaks in it. */
  listenedId: string | null;
  commandSpeakers: ReadonlySet<string>;
  engine: {
    connected: boolean;
    participants: readonly VoiceParticipantLike[];
    deafened: boolean;
  };
  now: number;
}

/**
 * The rows of one voice card. The user's own channel shows the room as the engine sees it;
 * the others show what the service reports, and nobody is listed twice: the user's stale
 * entry in another ordinary channel is dropped.
 */
export function mapOccupants(
  channel: Channel,
  ctx: OccupantContext,
): MapOccupant[] {
  const own = channel.id === ctx.voiceChannelId;
  const listened = channel.command && channel.id === ctx.listenedId;
  const reported = (channel.voice ?? [])
    .filter(
      (o) =>
        !(
          o.user_id === ctx.meId &&
          ctx.voiceChannelId !== null &&
          !own &&
          !channel.command
        ),
    )
    .map((o): MapOccupant => ({
      id: o.user_id,
      name: o.name,
      speaking: listened && ctx.commandSpeakers.has(o.user_id),
      muted: false,
      deafened: false,
      connecting: o.connecting !== undefined,
      coming: isFreshOccupant(o, ctx.now),
    }));
  if (!own) return reported;
  if (ctx.engine.connected) {
    const inRoom = new Set(ctx.engine.participants.map((p) => p.identity));
    const room = ctx.engine.participants.map((p): MapOccupant => ({
      id: p.identity,
      name: p.name,
      speaking: p.isSpeaking,
      muted: !p.micEnabled,
      deafened: p.deafened,
      connecting: false,
      coming: false,
    }));
    const arriving = reported
      .filter((o) => o.coming && !inRoom.has(o.id))
      .map((o) => ({ ...o, connecting: true }));
    return [...room, ...arriving];
  }
  const me: MapOccupant = {
    id: ctx.meId,
    name: ctx.meName,
    speaking: false,
    muted: false,
    deafened: ctx.engine.deafened,
    connecting: true,
    coming: true,
  };
  return [me, ...reported.filter((o) => o.id !== ctx.meId)];
}
