import { expect, type APIRequestContext } from "@playwright/test";
import { serviceUrls } from "./env";

// The development service's clock for browser tests: moved off the real one and run once at
// once, so reminders, gatherings, starts and deadlines come when the test wants them.

const [A] = serviceUrls;

/** Sets the service's clock `minutes` ahead of the real one and runs the events clock once. */
export async function moveServiceClock(
  request: APIRequestContext,
  minutes: number,
) {
  const clock = await request.post(`${A}/__control/clock`, {
    data: { offset_ms: Math.round(minutes * 60_000) },
  });
  expect(clock.status()).toBe(204);
  expect((await request.post(`${A}/__control/events-tick`)).status()).toBe(204);
}

/** Puts the service's clock back on the real one. */
export async function resetServiceClock(request: APIRequestContext) {
  await request.post(`${A}/__control/clock`, { data: { offset_ms: 0 } });
}
