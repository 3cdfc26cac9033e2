import type { FriendsList } from "../../core/records/social";

export type FriendsTab = "all" | "online" | "requests";

const NAMES: Record<FriendsTab, string> = {
  all: "Все",
  online: "В сети",
  requests: "Заявки",
};

/** The tabs of the friends page with their counts (shown only above 0). */
export function friendTabs(friends: FriendsList | null) {
  const counts: Record<FriendsTab, number> = {
    all: friends?.friends.length ?? 0,
    online:
      friends?.friends.filter((f) => f.presence !== "offline").length ?? 0,
    requests: (friends?.incoming.length ?? 0) + (friends?.outgoing.length ?? 0),
  };
  return (Object.keys(NAMES) as FriendsTab[]).map((id) => ({
    id,
    label: counts[id] > 0 ? `${NAMES[id]} · ${counts[id]}` : NAMES[id],
  }));
}
