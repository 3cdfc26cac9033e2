import { expect, test, type APIRequestContext } from "@playwright/test";
import { request as httpRequest } from "node:http";
import { strToU8 } from "fflate";
import { serviceUrls } from "./env";
import { archive, report, upload, withReport } from "./reportUpload";
import { resetServices, seeded } from "./serviceControl";

// The problem-report upload: a raw ZIP archive whose report.json the service checks, kept
// for the support team; refusals carry the service's texts.

const [base] = serviceUrls;
const version = { "X-Client-Version": "0.22.1" };
const dina = { email: "dina@pelk.test", password: "dina-pass-1" };

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

async function tokenOf(request: APIRequestContext, who = seeded.vera) {
  const answer = await request.post(`${base}/api/auth/login`, {
    headers: version,
    data: who,
  });
  expect(answer.status()).toBe(200);
  return (await answer.json()).token as string;
}

test("a report is kept as its sender's and listed among their own reports only", async ({
  request,
}) => {
  const token = await tokenOf(request, dina);
  const answer = await upload(
    request,
    token,
    withReport(report(), { "events.json": strToU8("[]") }),
  );
  expect(answer.status()).toBe(200);
  const { id } = await answer.json();
  expect(typeof id).toBe("number");

  const again = await upload(request, token, withReport(report()));
  expect((await again.json()).id).toBe(id + 1);

  const mine = await request.get(`${base}/api/feedback/mine`, {
    headers: { ...version, Authorization: `Bearer ${token}` },
  });
  expect(await mine.json()).toEqual([
    expect.objectContaining({ id: id + 1, status: "new" }),
    expect.objectContaining({
      id,
      category: "voice",
      description: "Пропал звук",
      status: "new",
    }),
  ]);
  const others = await request.get(`${base}/api/feedback/mine`, {
    headers: {
      ...version,
      Authorization: `Bearer ${await tokenOf(request, seeded.alice)}`,
    },
  });
  const theirs = (await others.json()).map((r: { id: number }) => r.id);
  expect(theirs).not.toContain(id);
  expect(theirs).not.toContain(id + 1);
});

test.describe("refusals", () => {
  const cases: {
    name: string;
    body: () => Buffer;
    type?: string;
    status: number;
    detail: string;
  }[] = [
    {
      name: "a body that is not a ZIP archive",
      body: () => Buffer.from("просто текст"),
      status: 422,
      detail: "Отчёт: это не архив ZIP",
    },
    {
      name: "an archive without report.json",
      body: () => archive({ "events.json": strToU8("[]") }),
      status: 422,
      detail: "Отчёт: в архиве нет report.json",
    },
    {
      name: "report.json that is not JSON",
      body: () => archive({ "report.json": strToU8("{не json") }),
      status: 422,
      detail: "Отчёт: report.json не читается",
    },
    {
      name: "another format",
      body: () => withReport(report({ format: "pelk-feedback/2" })),
      status: 422,
      detail: "Отчёт: неизвестный формат",
    },
    {
      name: "an unknown category",
      body: () => withReport(report({ category: "constructor" })),
      status: 422,
      detail: "Отчёт: неизвестная категория",
    },
    {
      name: "a description over 4000 characters",
      body: () => withReport(report({ description: "я".repeat(4001) })),
      status: 422,
      detail: "Отчёт: описание длиннее 4000 символов",
    },
    {
      name: "an unknown moment",
      body: () => withReport(report({ happened: "yesterday" })),
      status: 422,
      detail: "Отчёт: неизвестно, когда это было",
    },
    {
      name: "a report without the app's version",
      body: () => withReport(report({ app: { platform: "web" } })),
      status: 422,
      detail: "Отчёт: нет версии приложения",
    },
    {
      name: "a report without a summary",
      body: () => withReport(report({ summary: null })),
      status: 422,
      detail: "Отчёт: нет сводки",
    },
    {
      name: "an entry that climbs out of its folder",
      body: () =>
        withReport(report(), { "attachments/../../evil.txt": strToU8("x") }),
      status: 422,
      detail: "В архиве недопустимое имя файла",
    },
    {
      name: "a body sent as JSON",
      body: () => withReport(report()),
      type: "application/json",
      status: 400,
      detail: "Ожидается архив ZIP",
    },
  ];
  for (const c of cases) {
    test(`${c.name} is refused with ${c.status}`, async ({ request }) => {
      const token = await tokenOf(request);
      const answer = await upload(request, token, c.body(), c.type);
      expect(answer.status()).toBe(c.status);
      expect((await answer.json()).detail).toBe(c.detail);
    });
  }

  test("an upload without a session is refused with 401", async ({
    request,
  }) => {
    const answer = await upload(request, null, withReport(report()));
    expect(answer.status()).toBe(401);
  });

  test("a service whose report store is down answers 503", async ({
    request,
  }) => {
    const token = await tokenOf(request);
    await request.post(`${base}/__control/modes`, {
      data: { feedbackDown: true },
    });
    const answer = await upload(request, token, withReport(report()));
    expect(answer.status()).toBe(503);
    expect((await answer.json()).detail).toBe(
      "Отчёты сейчас не принимаются, попробуйте позже",
    );
  });

  test("an archive over 64 MiB is cut off at the cap with 413", async ({
    request,
  }) => {
    const token = await tokenOf(request);
    // Streamed without a length, so the service can only stop by counting.
    const { status, detail, sent } = await new Promise<{
      status: number;
      detail: string;
      sent: number;
    }>((resolve, reject) => {
      let sent = 0;
      const req = httpRequest(
        `${base}/api/feedback`,
        {
          method: "POST",
          headers: {
            ...version,
            Authorization: `Bearer ${token}`,
            "Content-Type": "application/zip",
            "Transfer-Encoding": "chunked",
          },
        },
        (res) => {
          let text = "";
          res.on("data", (chunk) => (text += chunk));
          res.on("end", () =>
            resolve({
              status: res.statusCode ?? 0,
              detail: JSON.parse(text).detail,
              sent,
            }),
          );
        },
      );
      req.on("error", reject);
      const chunk = Buffer.alloc(1024 * 1024);
      const pump = () => {
        // Far more than the cap would be sent if the service kept reading.
        while (sent < 200 * 1024 * 1024) {
          sent += chunk.length;
          if (!req.write(chunk)) return void req.once("drain", pump);
        }
        req.end();
      };
      pump();
    });
    expect(status).toBe(413);
    expect(detail).toBe("Архив слишком большой");
    expect(sent).toBeLessThan(200 * 1024 * 1024);
  });
});
