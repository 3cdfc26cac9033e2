import { expect, test } from "@playwright/test";
import {
  clientEventKinds,
  endpointCalls,
  serviceEventLiterals,
} from "./clientContract";
import { serviceUrls } from "./env";
import { resetServices } from "./serviceControl";
import { NO_METHOD_TEXT, NO_ROUTE_TEXT } from "../../dev/service/router.mjs";

// The development service against the client it stands in for: every endpoint method and
// every socket event kind the client reads is served or sent, unless named below with why.

const base = serviceUrls[0];

/**
 * Socket event kinds the client reads that no call of the service gives cause to send: the
 * service announces every channel change one channel at a time, so the client's whole
 * reload on a bulk change is never asked for. The list only shrinks: a kind the service
 * starts sending fails here until it is removed.
 */
const NEVER_SENT = ["channels.changed"];

async function isServed(
  request: import("@playwright/test").APIRequestContext,
  method: string,
  path: string,
) {
  // No token: a served route answers 401 or its own refusal before anything changes.
  const answer = await request.fetch(`${base}${path}`, {
    method,
    headers: { "X-Client-Version": "0.22.1" },
  });
  const { detail } = (await answer.json()) as { detail?: unknown };
  return !(
    (answer.status() === 404 && detail === NO_ROUTE_TEXT) ||
    (answer.status() === 405 && detail === NO_METHOD_TEXT)
  );
}

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

test("every endpoint method of the client is served", async ({ request }) => {
  const calls = endpointCalls();
  expect(calls.length).toBeGreaterThan(100);
  const unserved: string[] = [];
  for (const call of calls)
    if (!(await isServed(request, call.method, call.path)))
      unserved.push(call.name);
  expect(unserved).toEqual([]);
});

test("every socket event kind the client reads is sent by the service, but for the kinds no call gives cause to", () => {
  const { handled, local } = clientEventKinds();
  expect(handled).toEqual(expect.arrayContaining(["message.created", "view"]));
  const sent = serviceEventLiterals();
  const missing = handled.filter(
    (kind) => !local.includes(kind) && !sent.has(kind),
  );
  expect(missing).toEqual(NEVER_SENT);
});
