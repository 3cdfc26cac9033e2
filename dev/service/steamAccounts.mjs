import { fail } from "./http.mjs";
import { storePicture } from "./pictures.mjs";
import { makeUser } from "./users.mjs";

// The one Steam player the stand-in for Steam's sign-in page knows, and the accounts it is
// linked to: signing in through Steam finds (or makes) the account holding the link, and a
// signed-in user who goes through the same page links it to their own account.

const PLAYER = { steam_id: "76561198000000042", name: "Игрок Steam" };

// A one-pixel GIF in Steam's dark blue, so the player has an avatar of real bytes.
const AVATAR = Buffer.from(
  "474946383961" + // GIF89a
    "01000100800000" + // 1 × 1, a colour table of two
    "1b2838000000" + // the colours
    "2c000000000100010000" + // the image
    "0202440100" + // its one pixel, LZW-coded
    "3b",
  "hex",
);

function playerLink(state, origin) {
  state.steamAvatarUrl ??= storePicture(state, origin, AVATAR, "image/gif");
  return { ...PLAYER, avatar_url: state.steamAvatarUrl };
}

function holderOf(state, steamId) {
  for (const user of state.users.values())
    if (user.steam?.steam_id === steamId) return user;
  return null;
}

/** The account a Steam sign-in opens: the one holding the player's link, or a new one. */
export function steamSignInUser(state, origin) {
  const holder = holderOf(state, PLAYER.steam_id);
  if (holder) return holder;
  const user = makeUser({ display_name: PLAYER.name });
  user.steam = playerLink(state, origin);
  state.users.set(user.id, user);
  return user;
}

/**
 * Links the player to a signed-in account; the refusal text when another account holds it.
 * A guest who links Steam can sign in again from anywhere, so stops being a guest.
 */
export function linkSteam(state, origin, userId) {
  const holder = holderOf(state, PLAYER.steam_id);
  if (holder && holder.id !== userId)
    return "Этот Steam уже привязан к другому аккаунту";
  const user = state.users.get(userId);
  if (!user) return "Аккаунт не найден";
  user.steam = playerLink(state, origin);
  user.is_guest = false;
  return null;
}

/** The user's Steam link, or 409 when there is none. */
export function linkedSteam(user) {
  if (!user.steam) throw fail(409, "Steam не привязан");
  return user.steam;
}
