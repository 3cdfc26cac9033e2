import { featuredBadge } from "../kit";
import type { CommunityDetail } from "../core/records/communities";
import { timeoutUntil } from "../core/permissions";
import type { StagePerson } from "../voice/stage/tileState";
import { memberRoleLabel } from "./memberRoleLabel";

/** The running ready check as far as the tiles show it. */
export interface ReadyMarks {
  stateOf: (userId: string) => string | null;
  starterId: string | null;
}

export function tilePeople(
  detail: CommunityDetail | null,
  ready: ReadyMarks | null = null,
  now = Date.now(),
): ReadonlyMap<string, StagePerson> {
  const people = new Map<string, StagePerson>();
  if (!detail) return people;
  for (const member of detail.members ?? []) {
    const { user } = member;
    people.set(user.id, {
      name: user.display_name,
      avatarUrl: user.avatar_url,
      pelkin: user.pelkin,
      guest: user.is_guest,
      roleLabel: memberRoleLabel(detail, member),
      serverMuted: member.voice_muted,
      // A timeout that has run out reads as none.
      timedOut: timeoutUntil(member, now) !== null,
      badge: featuredBadge(user, detail.community.id),
      ready: ready?.stateOf(user.id) ?? null,
      readyStarter: ready !== null && ready.starterId === user.id,
    });
  }
  return people;
}

/** The marks of a running ready check, looked up once per check copy. */
export function readyMarksOf(check: {
  tally: { all: readonly { id: string; state: string }[] };
  check: { by_id: string };
}): ReadyMarks {
  const states = new Map(check.tally.all.map((p) => [p.id, p.state]));
  return {
    stateOf: (id) => states.get(id) ?? null,
    starterId: check.check.by_id,
  };
}
