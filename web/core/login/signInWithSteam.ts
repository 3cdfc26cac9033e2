import { ApiError } from "../api/apiError";
import { openBlankPopup, openSteamLogin } from "../bridge";
import type { SteamStart, SteamTicketStatus } from "../records/account";
import type { AuthResult } from "../records/users";

export const STEAM_POLL_MS = 2000;
export const STEAM_LOGIN_TIMEOUT_MS = 600_000;

export interface SteamSignInApi {
  steamStart(): Promise<SteamStart>;
  steamPoll(ticket: string): Promise<SteamTicketStatus>;
}

const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));

/**
 * Steam's page opens in the system browser (desktop) or in a tab prepared before any wait
 * (web, so that the pop-up blocker lets it through); the service tells when it is done.
 */
export async function signInWithSteam(
  api: SteamSignInApi,
): Promise<AuthResult> {
  const popup = openBlankPopup();
  try {
    const { ticket, url } = await api.steamStart();
    await openSteamLogin(url, popup);
    const deadline = Date.now() + STEAM_LOGIN_TIMEOUT_MS;
    while (Date.now() < deadline) {
      await pause(STEAM_POLL_MS);
      const answer = await api.steamPoll(ticket);
      if (answer.status === "done" && answer.session) return answer.session;
      if (answer.status === "failed")
        throw new ApiError(answer.error || "Steam не подтвердил вход", 400);
    }
    throw new ApiError("Время на вход вышло", 408);
  } catch (error) {
    popup?.close();
    throw error;
  }
}
