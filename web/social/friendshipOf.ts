import type { FriendsList, Profile } from "../core/records/social";

export type Friendship = Profile["friendship"];

export function friendshipOf(
  userId: string,
  friends: FriendsList | null,
  hint?: Friendship | null,
): Friendship {
  if (!friends) return hint ?? "none";
  const holds = (list: FriendsList["friends"]) =>
    list.some((entry) => entry.user.id === userId);
  if (holds(friends.friends)) return "friends";
  if (holds(friends.incoming)) return "incoming";
  if (holds(friends.outgoing)) return "outgoing";
  return hint === "self" ? "self" : "none";
}
