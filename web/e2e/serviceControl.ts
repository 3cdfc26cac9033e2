import { expect, type APIRequestContext } from "@playwright/test";
import { serviceUrls } from "./env";

export interface ServiceModes {
  down?: boolean;
  slowMs?: number;
  outdated?: string | null;
  voiceFull?: boolean;
  dropViewAnswer?: boolean;
  queueOfferSeconds?: number;
}

/** Switches failure modes of one service instance (test-only endpoint on loopback). */
export async function setModes(
  request: APIRequestContext,
  base: string,
  modes: ServiceModes,
) {
  const answer = await request.post(`${base}/__control/modes`, { data: modes });
  expect(answer.status()).toBe(200);
}

/** Back to the seeded data with every failure mode off, on every instance. */
export async function resetServices(request: APIRequestContext) {
  for (const base of serviceUrls) {
    expect((await request.post(`${base}/__control/reset`)).status()).toBe(204);
  }
}

export const seeded = {
  alice: { email: "alice@pelk.test", password: "alice-pass-1" },
  boris: { email: "boris@pelk.test", password: "boris-pass-1" },
  vera: { email: "vera@pelk.test", password: "vera-pass-1" },
  gleb: { email: "gleb@pelk.test", password: "gleb-pass-1" },
  invite: "clubpelk",
};

/** The id of a channel of the seeded community, by its name. */
export async function channelId(
  request: APIRequestContext,
  base: string,
  headers: Record<string, string>,
  name: string,
): Promise<string> {
  const [club] = await (
    await request.get(`${base}/api/communities`, { headers })
  ).json();
  const detail = await (
    await request.get(`${base}/api/communities/${club.id}`, { headers })
  ).json();
  return detail.channels.find((c: { name: string }) => c.name === name).id;
}
