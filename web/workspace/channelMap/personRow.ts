import type { Member } from "../../core/records/communities";
import type { MapOccupant } from "./mapOccupants";

/** A map row with what the member record adds for display. */
export interface PersonRow extends MapOccupant {
  member: Member | null;
  avatar: string | null;
  pelkin: string | null;
  guest: boolean;
  serverMuted: boolean;
  timedOut: boolean;
}

export function withMember(
  occupant: MapOccupant,
  member: Member | undefined,
  now: number,
): PersonRow {
  const until = member?.timeout_until ? Date.parse(member.timeout_until) : NaN;
  return {
    ...occupant,
    member: member ?? null,
    name: member?.user.display_name ?? occupant.name,
    avatar: member?.user.avatar_url ?? null,
    pelkin: member?.user.pelkin ?? null,
    guest: member?.user.is_guest ?? false,
    serverMuted: member?.voice_muted ?? false,
    timedOut: until > now,
  };
}
