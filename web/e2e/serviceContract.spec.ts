import { expect, test } from "@playwright/test";
import {
  clientEventKinds,
  endpointCalls,
  serviceEventLiterals,
} from "./clientContract";
import { serviceUrls } from "./env";
import { resetServices } from "./serviceControl";
import { NO_METHOD_TEXT, NO_ROUTE_TEXT } from "./service/router.mjs";

// The development service against the client it stands in for: every endpoint method and
// every socket event kind the client reads is served, or waits in one of the tables below
// for the issue that brings it. The tables only shrink: a row the service now serves fails
// until it is removed.

const base = serviceUrls[0];

const ISSUES = {
  people:
    "#36 People selection, parties, moving people, team split and community badges",
};

type Later = [issue: string, names: string[]][];

const byName = (rows: Later) =>
  new Map(rows.flatMap(([issue, names]) => names.map((n) => [n, issue])));

/** Client methods the service does not answer yet, each with the open issue that brings it. */
const SERVED_LATER = byName([]);

/** Socket event kinds the client reads that the service never sends yet, likewise. */
const SENT_LATER = byName([[ISSUES.people, ["channels.changed"]]]);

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

test("every endpoint method of the client is served or waits for a named issue", async ({
  request,
}) => {
  const calls = endpointCalls();
  expect(calls.length).toBeGreaterThan(100);
  const unserved: string[] = [];
  for (const call of calls)
    if (!(await isServed(request, call.method, call.path)))
      unserved.push(call.name);
  expect(unserved.filter((name) => !SERVED_LATER.has(name))).toEqual([]);
  expect(
    [...SERVED_LATER.keys()].filter((name) => !unserved.includes(name)),
  ).toEqual([]);
});

test("every socket event kind the client reads is sent by the service or waits for a named issue", () => {
  const { handled, local } = clientEventKinds();
  expect(handled).toEqual(expect.arrayContaining(["message.created", "view"]));
  const sent = serviceEventLiterals();
  const missing = handled.filter(
    (kind) => !local.includes(kind) && !sent.has(kind),
  );
  expect(missing.filter((kind) => !SENT_LATER.has(kind))).toEqual([]);
  expect(
    [...SENT_LATER.keys()].filter((kind) => !missing.includes(kind)),
  ).toEqual([]);
});
