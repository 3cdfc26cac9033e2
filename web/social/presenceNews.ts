import { presenceOf } from "../core/realtime";
import type { DmChat, FriendsList } from "../core/records/social";
import type { PresenceNews } from "./socialTypes";

/** The presence fields of a friend's "presence" event. */
export function presenceNewsOf(data: Record<string, unknown>): PresenceNews {
  const online = data.online === true;
  return {
    ...presenceOf({
      presence: data.presence as PresenceNews["presence"],
      presence_since: (data.presence_since as string | null) ?? null,
      activity: (data.activity as PresenceNews["activity"]) ?? null,
      online,
    }),
    online,
  };
}

type Entry = { user: { id: string } };

function overlay<T extends Entry>(
  entries: T[],
  news: (userId: string) => PresenceNews | undefined,
): T[] {
  let changed = false;
  const next = entries.map((entry) => {
    const fields = news(entry.user.id);
    if (!fields) return entry;
    changed = true;
    return { ...entry, ...fields };
  });
  return changed ? next : entries;
}

export function friendsWithPresence(
  friends: FriendsList,
  news: (userId: string) => PresenceNews | undefined,
): FriendsList {
  return {
    friends: overlay(friends.friends, news),
    incoming: overlay(friends.incoming, news),
    outgoing: overlay(friends.outgoing, news),
  };
}

export function chatsWithPresence(
  chats: DmChat[],
  news: (userId: string) => PresenceNews | undefined,
): DmChat[] {
  return overlay(chats, news);
}
