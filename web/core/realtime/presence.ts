import type {
  Member,
  PresenceFields,
  PresenceUpdate,
} from "../records/communities";
import type { Presence } from "../records/users";

interface PresenceSource extends Partial<PresenceFields> {
  online?: boolean;
}

/** The presence fields of a record; an old record that only says online still shows right. */
export function presenceOf(record: PresenceSource): Required<PresenceFields> {
  const presence: Presence =
    record.presence ?? (record.online ? "online" : "offline");
  return {
    presence,
    presence_since: record.presence_since ?? null,
    activity: record.activity ?? null,
  };
}

export function withPresence(member: Member, update: PresenceUpdate): Member {
  return { ...member, online: Boolean(update.online), ...presenceOf(update) };
}
