import type { FriendsList } from "../../core/records/social";
import type { UserSummary } from "../../core/records/users";
import type { MentionCandidate } from "../../chat/chatTypes";

/** Whom "@" offers in a direct chat: the other person first, then the user's friends. */
export function dmCandidates(
  other: UserSummary,
  friends: FriendsList | null,
  meId: string,
): MentionCandidate[] {
  const seen = new Set<string>([meId]);
  const people: MentionCandidate[] = [];
  for (const user of [other, ...(friends?.friends ?? []).map((f) => f.user)]) {
    if (seen.has(user.id) || !user.handle) continue;
    seen.add(user.id);
    people.push({ handle: user.handle, name: user.display_name, user });
  }
  return people;
}
