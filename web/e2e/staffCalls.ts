import { expect, type APIRequestContext } from "@playwright/test";
import { serviceUrls } from "./env";

// Calls to the staff endpoints of the first development service, as one person.

const base = serviceUrls[0];

export async function tokenOf(
  request: APIRequestContext,
  who: { email: string; password: string },
) {
  const answer = await request.post(`${base}/api/auth/login`, {
    headers: { "X-Client-Version": "0.22.1" },
    data: who,
  });
  expect(answer.status()).toBe(200);
  return ((await answer.json()) as { token: string }).token;
}

export function staffCalls(request: APIRequestContext, token: string | null) {
  const headers = {
    "X-Client-Version": "0.22.1",
    ...(token ? { Authorization: `Bearer ${token}` } : {}),
  };
  return {
    get: (path: string, more: Record<string, string> = {}) =>
      request.get(base + path, { headers: { ...headers, ...more } }),
    send: (method: string, path: string, data?: unknown) =>
      request.fetch(base + path, { method, headers, data }),
  };
}
