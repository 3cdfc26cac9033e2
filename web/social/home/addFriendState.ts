import type { Profile } from "../../core/records/social";
import type { Friendship } from "../friendshipOf";

export interface AddFriendState {
  /** What stands under the person found, or null when a request can simply be sent. */
  text: string | null;
  /** What the dialog's main button does. */
  action: "accept" | "send" | null;
}

const ALREADY: Partial<Record<Friendship, string>> = {
  self: "Это вы",
  friends: "Уже в друзьях",
  outgoing: "Заявка уже отправлена",
};

export function addFriendState(
  friendship: Friendship,
  profile: Pick<Profile, "can_friend" | "blocked">,
): AddFriendState {
  if (friendship === "incoming")
    return { text: "Уже позвал вас", action: "accept" };
  const already = ALREADY[friendship];
  if (already) return { text: already, action: null };
  if (profile.can_friend) return { text: null, action: "send" };
  return {
    text: profile.blocked
      ? "Вы заблокировали этого человека"
      : "Этот человек не принимает заявки от вас",
    action: null,
  };
}
