import { expect, test } from "@playwright/test";
import { strToU8, zipSync } from "fflate";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { staffCalls, tokenOf } from "./staffCalls";
import {
  manyFiles,
  renamedInLocalHeader,
  replaced,
  withBrokenFirstEntry,
  withHiddenEntries,
} from "./hostileZips";
import { report, reportEntry, upload, withReport } from "./reportUpload";
import { BoundedCache } from "../../dev/service/reports/boundedCache.mjs";
import {
  MAX_ENTRIES,
  MAX_UNCOMPRESSED,
  readZipBounded,
} from "../../dev/service/reports/boundedZip.mjs";

// The staff side of the development service: who may use it, the queue's filters and
// paging, the refusals, the history and the files.

const base = serviceUrls[0];
const support = { email: "support@pelk.test", password: "support-pass-1" };

/** The id of the seeded report whose description starts so. */
async function reportId(
  staff: ReturnType<typeof staffCalls>,
  start: string,
): Promise<number> {
  const page = await (await staff.get("/api/staff/reports")).json();
  return page.items.find((r: { description: string }) =>
    r.description.startsWith(start),
  ).id;
}

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

test("every staff route refuses a user who is not staff (403) and a caller without a token (401)", async ({
  request,
}) => {
  const vera = staffCalls(request, await tokenOf(request, seeded.vera));
  const nobody = staffCalls(request, null);
  const routes: [string, string, unknown?][] = [
    ["GET", "/api/staff/me"],
    ["GET", "/api/staff/members"],
    ["GET", "/api/staff/reports?status=new"],
    ["GET", "/api/staff/reports/1"],
    ["PATCH", "/api/staff/reports/1", { status: "fixed" }],
    ["POST", "/api/staff/reports/1/notes", { body: "x" }],
    ["POST", "/api/staff/reports/1/reply", { body: "x" }],
    ["POST", "/api/staff/reports/1/duplicate", { main_id: 2, notify: false }],
    ["GET", "/api/staff/templates"],
    ["POST", "/api/staff/templates", { title: "t", body: "b" }],
    ["DELETE", "/api/staff/templates/1"],
    ["GET", "/api/staff/reports/1/archive"],
    ["GET", "/api/staff/reports/1/files/report.json"],
    ["GET", "/api/staff/complaints?status=new"],
    ["GET", "/api/staff/complaints/1"],
    [
      "PATCH",
      "/api/staff/complaints/1",
      { status: "resolved", resolution: "" },
    ],
    ["GET", "/api/staff/phishing-domains"],
    ["POST", "/api/staff/phishing-domains", { domain: "a.example", note: "x" }],
    ["DELETE", "/api/staff/phishing-domains/a.example"],
  ];
  for (const [method, path, data] of routes) {
    const refused = await vera.send(method, path, data);
    expect(refused.status(), `${method} ${path}`).toBe(403);
    expect(await refused.json()).toEqual({
      detail: "Только для сотрудников pelk",
    });
    expect((await nobody.send(method, path, data)).status()).toBe(401);
  }
});

test("staff are listed with their levels", async ({ request }) => {
  const staff = staffCalls(request, await tokenOf(request, support));
  const members = await (await staff.get("/api/staff/members")).json();
  expect(
    members.map((m: { user: { display_name: string }; level: string }) => [
      m.user.display_name,
      m.level,
    ]),
  ).toEqual([
    ["Поддержка", "старший"],
    ["Борис", "дежурный"],
  ]);
});

test("the queue filters by statuses, assignee, hang, category, version and search, newest first, 50 a page", async ({
  request,
}) => {
  const boris = staffCalls(request, await tokenOf(request, seeded.boris));
  const ids = async (query: string) =>
    (await (await boris.get(`/api/staff/reports?${query}`)).json()).items.map(
      (r: { id: number }) => r.id,
    );
  const open = await (
    await boris.get("/api/staff/reports?status=new&status=triage")
  ).json();
  expect(open.items).toHaveLength(50);
  expect(open.counts.fixed).toBe(1);
  expect(open.mine).toBe(1);
  const first: number[] = open.items.map((r: { id: number }) => r.id);
  expect(first).toEqual([...first].sort((a, b) => b - a));

  const rest = await ids(`status=new&status=triage&before_id=${first.at(-1)}`);
  expect(rest.length).toBe(open.counts.new + open.counts.triage - 50);
  expect(rest.every((id: number) => id < first.at(-1)!)).toBe(true);

  const hang = await ids("hang=true");
  expect(hang).toHaveLength(1);
  for (const [query, expected] of [
    ["status=triage&assignee=me", hang],
    ["assignee=me", hang],
    ["category=freeze", hang],
    [`q=%23${hang[0]}`, hang],
    ["q=%40alice", hang],
    ["q=%D0%B7%D0%B0%D0%B2%D0%B8%D1%81%D0%B0%D0%BB", []],
    ["q=%D0%BE%D0%BA%D0%BD%D0%BE", hang],
    ["status=fixed&version=0.22.0", await ids("status=fixed")],
    ["version=9.9.9", []],
  ] as [string, number[]][]) {
    expect(await ids(query), query).toEqual(expected);
  }
  const unknown = await boris.get("/api/staff/reports?status=closed");
  expect(unknown.status()).toBe(422);
});

test("changes are refused with 422 when they make no sense", async ({
  request,
}) => {
  const staff = staffCalls(request, await tokenOf(request, support));
  const id = await reportId(staff, "После паузы");
  const vera = (await (await staff.get(`/api/staff/reports/${id}`)).json())
    .author.id;
  const main = await reportId(staff, "Окно побелело");
  await staff.send("POST", `/api/staff/reports/${main}/duplicate`, {
    main_id: id,
    notify: false,
  });
  const cases: [string, string, string, unknown][] = [
    ["an unknown status", "PATCH", `${id}`, { status: "closed" }],
    [
      "a status named like a prototype member",
      "PATCH",
      `${id}`,
      { status: "constructor" },
    ],
    ["an assignee who is not staff", "PATCH", `${id}`, { assignee_id: vera }],
    [
      "a resolution over 200 characters",
      "PATCH",
      `${id}`,
      { resolution: "и".repeat(201) },
    ],
    ["nothing to change", "PATCH", `${id}`, {}],
    [
      "a note over 4000 characters",
      "POST",
      `${id}/notes`,
      { body: "и".repeat(4001) },
    ],
    ["an empty note", "POST", `${id}/notes`, { body: "   " }],
    [
      "a reply over 4000 characters",
      "POST",
      `${id}/reply`,
      { body: "и".repeat(4001) },
    ],
    [
      "a duplicate of itself",
      "POST",
      `${id}/duplicate`,
      { main_id: id, notify: true },
    ],
    [
      "a duplicate of its own duplicate",
      "POST",
      `${id}/duplicate`,
      { main_id: main, notify: true },
    ],
  ];
  for (const [what, method, path, data] of cases) {
    const answer = await staff.send(method, `/api/staff/reports/${path}`, data);
    expect(answer.status(), what).toBe(422);
  }
  const after = await (await staff.get(`/api/staff/reports/${id}`)).json();
  expect(after.status).toBe("new");
  expect(after.duplicates).toEqual([{ id: main }]);
});

test("a duplicate that would close a loop of any length is refused, naming the loop", async ({
  request,
}) => {
  const staff = staffCalls(request, await tokenOf(request, support));
  const [a, b, c] = await Promise.all(
    ["После паузы", "Окно побелело", "Висит «Подключение"].map((start) =>
      reportId(staff, start),
    ),
  );
  const mark = (id: number, main: number) =>
    staff.send("POST", `/api/staff/reports/${id}/duplicate`, {
      main_id: main,
      notify: false,
    });
  expect((await mark(a, b)).status()).toBe(200);
  expect((await mark(b, c)).status()).toBe(200);
  const loop = await mark(c, a);
  expect(loop.status()).toBe(422);
  expect((await loop.json()).detail).toBe(
    `Получился бы круг дублей: #${c} → #${a} → #${b} → #${c}`,
  );
  const after = await (await staff.get(`/api/staff/reports/${c}`)).json();
  expect(after.duplicate_of).toBeNull();
  expect(after.status).not.toBe("duplicate");
});

test("a reply reaches the author's mail with the status and resolution, and the history names who did what", async ({
  request,
}) => {
  const staff = staffCalls(request, await tokenOf(request, support));
  const id = await reportId(staff, "После паузы");
  const answer = await staff.send("POST", `/api/staff/reports/${id}/reply`, {
    body: "  Исправили, обновитесь.  ",
    status: "fixed",
    resolution: "исправлено в 0.22.2",
  });
  expect(answer.status()).toBe(200);
  const report = await answer.json();
  expect(report.status).toBe("fixed");
  expect(report.resolution).toBe("исправлено в 0.22.2");
  expect(
    report.events.map(
      (e: { kind: string; actor: { display_name: string } }) => [
        e.kind,
        e.actor.display_name,
      ],
    ),
  ).toEqual([
    ["reply", "Поддержка"],
    ["status", "Поддержка"],
    ["resolution", "Поддержка"],
  ]);
  expect(report.events[1].data).toEqual({ old: "new", new: "fixed" });
  const outbox = await (await request.get(`${base}/__control/outbox`)).json();
  expect(outbox.at(-1)).toMatchObject({
    to: "vera@pelk.test",
    kind: "report-reply",
    report_id: id,
    body: "Исправили, обновитесь.",
  });

  const deleted = await reportId(staff, "Хочу тёмную тему");
  const nobody = await staff.send(
    "POST",
    `/api/staff/reports/${deleted}/reply`,
    {
      body: "Спасибо",
    },
  );
  expect(nobody.status()).toBe(409);
});

test("archive files are downloads of unknown type; a ZIP inside lists its entries to a caller asking for JSON and gives each by name", async ({
  request,
}) => {
  const staff = staffCalls(request, await tokenOf(request, support));
  const id = await reportId(staff, "После паузы");
  const files = `/api/staff/reports/${id}/files`;
  const listing = await staff.get(`${files}/voice/voice-retro%201.zip`, {
    Accept: "application/json",
  });
  expect(await listing.json()).toEqual([{ name: "mic-raw.wav", size: 16044 }]);
  for (const path of [
    `${files}/voice/voice-retro%201.zip`,
    `${files}/voice/voice-retro%201.zip?inner=mic-raw.wav`,
    `${files}/attachments/screen.png`,
    `/api/staff/reports/${id}/archive`,
  ]) {
    const answer = await staff.get(path);
    expect(answer.status(), path).toBe(200);
    expect(answer.headers()["content-type"]).toBe("application/octet-stream");
    expect(answer.headers()["content-disposition"]).toMatch(/^attachment;/);
    expect(answer.headers()["x-content-type-options"]).toBe("nosniff");
  }
  expect((await staff.get(`${files}/..%2Freport.json`)).status()).toBe(404);
  for (const path of [
    `${files}/voice/missing.zip`,
    `${files}/voice/deeper/voice-retro%201.zip`,
    `${files}/`,
  ])
    expect((await staff.get(path)).status(), path).toBe(404);
});

test("an upload whose archive hides a file from its directory is refused; a zip in a zip in a zip is listed one level down and its inner zip given as bytes, never unpacked further", async ({
  request,
}) => {
  const author = await tokenOf(request, seeded.vera);
  const hidden = await upload(
    request,
    author,
    withHiddenEntries(reportEntry(), {
      "attachments/hidden.txt": strToU8("не для глаз"),
    }),
  );
  expect(hidden.status()).toBe(422);
  expect((await hidden.json()).detail).toBe(
    "Записи архива не сходятся с его оглавлением",
  );

  const innermost = zipSync({ "deep.txt": strToU8("глубоко") });
  const middle = zipSync({ "innermost.zip": innermost });
  const sent = await upload(
    request,
    author,
    withReport(report(), {
      "voice/outer.zip": zipSync({ "middle.zip": middle }),
    }),
  );
  expect(sent.status()).toBe(200);
  const { id } = await sent.json();
  const staff = staffCalls(request, await tokenOf(request, support));
  const outer = `/api/staff/reports/${id}/files/voice/outer.zip`;
  const json = { Accept: "application/json" };
  expect(await (await staff.get(outer, json)).json()).toEqual([
    { name: "middle.zip", size: middle.length },
  ]);
  const given = await staff.get(`${outer}?inner=middle.zip`, json);
  expect(given.headers()["content-type"]).toBe("application/octet-stream");
  expect(Buffer.from(await given.body()).equals(Buffer.from(middle))).toBe(
    true,
  );
  for (const inner of ["middle.zip/innermost.zip", "innermost.zip", "deep.txt"])
    expect(
      (await staff.get(`${outer}?inner=${encodeURIComponent(inner)}`)).status(),
      inner,
    ).toBe(404);
});

test("the archive cache keeps what was made until its weight is over the limit, dropping the least recently used", () => {
  const made: string[] = [];
  const cache = new BoundedCache(10, (value: string) => value.length);
  const get = (key: string, value: string) =>
    cache.get(key, () => (made.push(key), value));
  get("a", "aaaa");
  get("b", "bbbb");
  expect(get("a", "другое")).toBe("aaaa");
  get("c", "cccc");
  get("a", "aaaa");
  get("b", "bbbb");
  get("huge", "h".repeat(20));
  expect(get("huge", "")).toBe("h".repeat(20));
  expect(made).toEqual(["a", "b", "c", "b", "huge"]);
});

test("archives are read through their directory within bounds: entries, inflated size, names, and records that disagree with the directory", () => {
  const two = { "a.txt": strToU8("первый"), "b.txt": strToU8("второй") };
  const disagrees = "Записи архива не сходятся с его оглавлением";
  const refusals: [string, Uint8Array, string][] = [
    [
      "too many entries, counted from the directory before anything inflates",
      withBrokenFirstEntry(zipSync(manyFiles(MAX_ENTRIES + 1))),
      "В архиве слишком много файлов",
    ],
    [
      "two entries with one name",
      replaced(zipSync(two), "b.txt", "a.txt"),
      "В архиве два файла с одним именем",
    ],
    [
      "a local header naming another file than the directory",
      renamedInLocalHeader(zipSync(two), "b.txt", "c.txt"),
      disagrees,
    ],
    [
      "a local record the directory does not list",
      withHiddenEntries(two, { "hidden.txt": strToU8("не для глаз") }),
      disagrees,
    ],
    [
      "data that does not inflate to what the directory says",
      withBrokenFirstEntry(zipSync(two)),
      "Архив отчёта не читается",
    ],
    [
      "a bomb that inflates past the limit",
      zipSync({ "a.log": new Uint8Array(MAX_UNCOMPRESSED + 1) }),
      "Архив слишком большой после распаковки",
    ],
    [
      "a parent folder",
      zipSync({ "../x": strToU8("a") }),
      "В архиве недопустимое имя файла",
    ],
    [
      "a leading slash",
      zipSync({ "/etc/x": strToU8("a") }),
      "В архиве недопустимое имя файла",
    ],
    [
      "a parent folder twice",
      zipSync({ "../../x": strToU8("a") }),
      "В архиве недопустимое имя файла",
    ],
    [
      "an absolute system path",
      zipSync({ "/etc/passwd": strToU8("a") }),
      "В архиве недопустимое имя файла",
    ],
    [
      "a drive letter",
      zipSync({ "C:/x.txt": strToU8("a") }),
      "В архиве недопустимое имя файла",
    ],
    [
      "a backslash",
      zipSync({ "a\\b": strToU8("a") }),
      "В архиве недопустимое имя файла",
    ],
    [
      "a NUL",
      zipSync({ "a\0b": strToU8("a") }),
      "В архиве недопустимое имя файла",
    ],
    [
      "bytes that are no archive",
      strToU8("PK\x03\x04 nonsense"),
      "Архив отчёта не читается",
    ],
  ];
  for (const [what, bytes, text] of refusals) {
    expect(() => readZipBounded(bytes), what).toThrow(text);
  }
  const fine = readZipBounded(
    zipSync({ "voice/": new Uint8Array(), "voice/a.wav": strToU8("RIFF") }),
  );
  expect([...fine.keys()]).toEqual(["voice/a.wav"]);
});
