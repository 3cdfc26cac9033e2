import type {
  CommunityDetail,
  Member,
  PresenceUpdate,
} from "../records/communities";
import { withPresence } from "./presence";

/** Socket news about members that arrived while the member list was being paged in. */
export interface HeldMemberNews {
  left: ReadonlySet<string>;
  presence: ReadonlyMap<string, PresenceUpdate>;
  members: ReadonlyMap<string, Member>;
}

/**
 * Adds incoming member cards to a list: users already listed and users who left meanwhile are
 * skipped; a card held from the socket wins over the incoming copy, and held presence is laid
 * over it.
 */
export function mergeMembers(
  listed: readonly Member[],
  incoming: readonly Member[],
  held: HeldMemberNews,
): Member[] {
  const seen = new Set(listed.map((m) => m.user.id));
  const out = [...listed];
  for (const card of incoming) {
    const id = card.user.id;
    if (seen.has(id) || held.left.has(id)) continue;
    seen.add(id);
    const newest = held.members.get(id) ?? card;
    const presence = held.presence.get(id);
    out.push(presence ? withPresence(newest, presence) : newest);
  }
  return out;
}

interface CacheEntry {
  version: string;
  cards: Member[];
}

export const MEMBER_CACHE_SIZE = 8;

/** Complete member lists of the last few communities, keyed by their members version. */
export class MemberCache {
  private readonly entries = new Map<string, CacheEntry>();

  get(communityId: string, version: string): Member[] | null {
    const entry = this.entries.get(communityId);
    return entry && entry.version === version ? entry.cards : null;
  }

  put(communityId: string, version: string, cards: Member[]): void {
    // Re-inserting makes it the newest; a Map iterates oldest first.
    this.entries.delete(communityId);
    this.entries.set(communityId, { version, cards });
    while (this.entries.size > MEMBER_CACHE_SIZE) {
      const oldest = this.entries.keys().next().value as string;
      this.entries.delete(oldest);
    }
  }
}

export function membersOf(detail: CommunityDetail | null): Member[] {
  return detail?.members ?? [];
}
