import { expect, type APIRequestContext } from "@playwright/test";
import { serviceUrls } from "./env";
import { VERSION } from "./settingsPage";

const [base] = serviceUrls;

/**
 * Goes through the service's stand-in for Steam's page with "Войти", as the account whose
 * headers are given (linking Steam to it) or signed out (signing in); the ticket's answer.
 */
export async function throughSteam(
  request: APIRequestContext,
  headers: Record<string, string> = VERSION,
) {
  const start = await request.post(`${base}/api/auth/steam/start`, {
    headers,
  });
  const { ticket } = await start.json();
  const page = await request.post(`${base}/openid/login/answer`, {
    form: { ticket, answer: "yes" },
  });
  expect(page.status()).toBe(200);
  const poll = await request.get(`${base}/api/auth/steam/tickets/${ticket}`, {
    headers: VERSION,
  });
  return poll.json();
}
