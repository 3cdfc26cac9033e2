import { expect, test } from "@playwright/test";
import { resetServices } from "./serviceControl";
import { staffCalls, tokenOf } from "./staffCalls";
import {
  addPhishingDomain,
  domainOf,
} from "../../dev/service/phishingBase.mjs";
import { State } from "../../dev/service/state.mjs";
import { messageView } from "../../dev/service/views.mjs";

// The complaints staff decide and the phishing base they keep, on the development service.

const support = { email: "support@pelk.test", password: "support-pass-1" };

type Staff = ReturnType<typeof staffCalls>;

interface ComplaintLink {
  host: string;
  verdict: string;
  like: string | null;
}

async function complaintWithComment(staff: Staff, comment: string) {
  const page = await (await staff.get("/api/staff/complaints")).json();
  const item = page.items.find(
    (c: { comment: string }) => c.comment === comment,
  );
  return (await staff.get(`/api/staff/complaints/${item.id}`)).json();
}

const linksOf = (complaint: {
  messages: { links: ComplaintLink[] }[];
}): ComplaintLink[] => complaint.messages.flatMap((m) => m.links);

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

test("the seeded complaints page newest first with counts, filtered by repeated statuses", async ({
  request,
}) => {
  const staff = staffCalls(request, await tokenOf(request, support));
  const all = await (await staff.get("/api/staff/complaints")).json();
  expect(all.counts).toEqual({ new: 3, resolved: 0, rejected: 0 });
  expect(all.items.map((c: { reason: string }) => c.reason)).toEqual([
    "spam",
    "scam",
    "abuse",
  ]);
  expect(all.items[0]).toMatchObject({
    target: { display_name: "Участник 7" },
    reporter: { display_name: "Дина" },
    target_reporters: 2,
    messages_count: 1,
  });
  expect(all.items[0].messages).toBeUndefined();

  const [spam] = all.items;
  await staff.send("PATCH", `/api/staff/complaints/${spam.id}`, {
    status: "rejected",
    resolution: "",
  });
  const closed = await (
    await staff.get("/api/staff/complaints?status=resolved&status=rejected")
  ).json();
  expect(closed.items.map((c: { id: number }) => c.id)).toEqual([spam.id]);
  expect(closed.counts).toEqual({ new: 2, resolved: 0, rejected: 1 });
  const older = await (
    await staff.get(`/api/staff/complaints?before_id=${spam.id}`)
  ).json();
  expect(older.items.map((c: { reason: string }) => c.reason)).toEqual([
    "scam",
    "abuse",
  ]);
});

test("a decision records who decided; returning it to new clears them", async ({
  request,
}) => {
  const staff = staffCalls(request, await tokenOf(request, support));
  const card = await complaintWithComment(staff, "Оскорбляет в голосе");
  expect(card.messages).toEqual([]);
  const path = `/api/staff/complaints/${card.id}`;
  const decided = await (
    await staff.send("PATCH", path, {
      status: "resolved",
      resolution: "  предупредили  ",
    })
  ).json();
  expect(decided).toMatchObject({
    status: "resolved",
    resolution: "предупредили",
    resolver: { display_name: "Поддержка" },
  });
  const reopened = await (
    await staff.send("PATCH", path, { status: "new", resolution: "" })
  ).json();
  expect(reopened).toMatchObject({ status: "new", resolver: null });
});

test("the complaint routes refuse bad input with 422 or 404 and never repeat it", async ({
  request,
}) => {
  const staff = staffCalls(request, await tokenOf(request, support));
  const hostile = "<img src=x onerror=alert(1)>";
  const cases: [string, string, unknown, number][] = [
    [
      "GET",
      `/api/staff/complaints?status=${encodeURIComponent(hostile)}`,
      undefined,
      422,
    ],
    ["GET", "/api/staff/complaints?before_id=-1", undefined, 422],
    ["GET", "/api/staff/complaints/999", undefined, 404],
    [
      "GET",
      `/api/staff/complaints/${encodeURIComponent(hostile)}`,
      undefined,
      404,
    ],
    [
      "PATCH",
      "/api/staff/complaints/1",
      { status: hostile, resolution: "" },
      422,
    ],
    [
      "PATCH",
      "/api/staff/complaints/1",
      { status: "resolved", resolution: "я".repeat(201) },
      422,
    ],
    ["PATCH", "/api/staff/complaints/1", { status: "resolved" }, 422],
    [
      "POST",
      "/api/staff/phishing-domains",
      { domain: hostile, note: "вручную" },
      422,
    ],
    ["POST", "/api/staff/phishing-domains", { domain: "a.example" }, 422],
    [
      "DELETE",
      `/api/staff/phishing-domains/${encodeURIComponent(hostile)}`,
      undefined,
      404,
    ],
  ];
  for (const [method, path, data, status] of cases) {
    const answer = await staff.send(method, path, data);
    expect(answer.status(), `${method} ${path}`).toBe(status);
    const text = await answer.text();
    expect(text).not.toContain("onerror");
    expect(text).not.toContain("яяя");
  }
});

test("a typed domain or link becomes its host once; what is not a domain is refused", () => {
  const cases: [string, string | null][] = [
    ["Steamcommunlty.COM.", "steamcommunlty.com"],
    ["https://Free.Gift.example/claim?x=1", "free.gift.example"],
    ["  evil.example  ", "evil.example"],
    ["localhost", null],
    ["127.0.0.1", null],
    ["http://", null],
    ["not a domain", null],
    ["a..example", null],
    ["-bad.example", null],
  ];
  for (const [typed, domain] of cases)
    expect(domainOf(typed), typed).toBe(domain);

  const state = new State();
  addPhishingDomain(state, "https://evil.example/a", "вручную");
  addPhishingDomain(state, "EVIL.example.", "жалоба #2");
  expect([...state.phishing.values()]).toEqual([
    { domain: "evil.example", note: "вручную", created_at: expect.any(String) },
  ]);
});

test("a domain staff add makes its links and its subdomains' blocked when read, old messages too", async ({
  request,
}) => {
  const staff = staffCalls(request, await tokenOf(request, support));
  const before = linksOf(
    await complaintWithComment(staff, "Просит войти через Steam"),
  );
  expect(before.map((l) => [l.host, l.verdict])).toEqual([
    ["steamcommunlty.com", "lookalike"],
    ["github.com", "known"],
  ]);
  const added = await staff.send("POST", "/api/staff/phishing-domains", {
    domain: "https://steamcommunlty.com/tradeoffer/new",
    note: "жалоба #2",
  });
  expect(added.status()).toBe(204);
  const base = await (await staff.get("/api/staff/phishing-domains")).json();
  expect(base).toEqual([
    {
      domain: "steamcommunlty.com",
      note: "жалоба #2",
      created_at: expect.any(String),
    },
  ]);
  const after = linksOf(
    await complaintWithComment(staff, "Просит войти через Steam"),
  );
  expect(after.map((l) => [l.host, l.verdict])).toEqual([
    ["steamcommunlty.com", "blocked"],
    ["github.com", "known"],
  ]);

  const state = new State();
  addPhishingDomain(state, "gift.example", "вручную");
  const [author] = state.users.keys();
  const view = messageView(state, {
    id: "m1",
    author_id: author,
    body: "https://promo.gift.example/x https://gift.example.org",
    created_at: new Date().toISOString(),
  });
  expect(view.links.map((l: ComplaintLink) => [l.host, l.verdict])).toEqual([
    ["promo.gift.example", "blocked"],
    ["gift.example.org", "unknown"],
  ]);

  const removed = await staff.send(
    "DELETE",
    "/api/staff/phishing-domains/steamcommunlty.com",
  );
  expect(removed.status()).toBe(204);
  expect(await (await staff.get("/api/staff/phishing-domains")).json()).toEqual(
    [],
  );
});
