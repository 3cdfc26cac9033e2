import { expect, test, type APIRequestContext } from "@playwright/test";
import { request as httpRequest } from "node:http";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";

// The development service's profile pictures: checked by their bytes, capped, served safely.

const [base] = serviceUrls;
const VERSION = { "X-Client-Version": "0.22.1" };
const PNG = Buffer.concat([
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
  Buffer.alloc(64, 1),
]);
const SVG = Buffer.from(
  '<svg xmlns="http://www.w3.org/2000/svg"><script>alert(1)</script></svg>',
);

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

async function alice(request: APIRequestContext) {
  const login = await request.post(`${base}/api/auth/login`, {
    headers: VERSION,
    data: seeded.alice,
  });
  const { token } = await login.json();
  return { ...VERSION, authorization: `Bearer ${token}` };
}

function declaredUpload(headers: Record<string, string>, length: number) {
  return new Promise<{ status: number; detail: string }>((resolve, reject) => {
    const req = httpRequest(
      `${base}/api/auth/me/avatar`,
      {
        method: "PUT",
        headers: { ...headers, "Content-Length": length },
      },
      (res) => {
        let text = "";
        res.on("data", (chunk) => (text += chunk));
        res.on("end", () => {
          resolve({
            status: res.statusCode ?? 0,
            detail: JSON.parse(text).detail,
          });
          req.destroy();
        });
      },
    );
    req.on("error", (error) => {
      if (!req.destroyed) reject(error);
    });
    req.write(PNG);
  });
}

test("an avatar is taken by its bytes and served with the sniffed type; anything else is refused", async ({
  request,
}) => {
  const headers = await alice(request);
  const put = (data: Buffer, type: string) =>
    request.put(`${base}/api/auth/me/avatar`, {
      headers: { ...headers, "Content-Type": type },
      data,
    });
  const cases: [string, Buffer, string, number, string][] = [
    [
      "an SVG named as PNG",
      SVG,
      "image/png",
      415,
      "Картинка: нужен PNG, JPEG, WebP или GIF",
    ],
    [
      "HTML",
      Buffer.from("<html><body>hi</body></html>"),
      "text/html",
      415,
      "Картинка: нужен PNG, JPEG, WebP или GIF",
    ],
  ];
  for (const [what, data, type, status, detail] of cases) {
    const answer = await put(data, type);
    expect([what, answer.status()]).toEqual([what, status]);
    expect((await answer.json()).detail).toBe(detail);
  }

  // A declared 9 MB body is refused from its headers, before the service reads it.
  expect(await declaredUpload(headers, 9 * 1024 * 1024)).toEqual({
    status: 413,
    detail: "Картинка больше 8 МБ",
  });

  const stored = await put(PNG, "application/octet-stream");
  expect(stored.status()).toBe(200);
  const url = (await stored.json()).avatar_url as string;
  const served = await request.get(url, {
    headers: { Origin: "http://127.0.0.1:9" },
  });
  expect(served.status()).toBe(200);
  expect(served.headers()).toMatchObject({
    "content-type": "image/png",
    "x-content-type-options": "nosniff",
    "access-control-allow-origin": "http://127.0.0.1:9",
  });
  expect(Buffer.from(await served.body()).equals(PNG)).toBe(true);

  // A ready-made picture replaces the upload; removing the upload leaves none.
  const pelkin = await request.patch(`${base}/api/auth/me`, {
    headers,
    data: { pelkin: "mango" },
  });
  expect((await pelkin.json()).avatar_url).toBeNull();
  await put(PNG, "image/png");
  const removed = await request.delete(`${base}/api/auth/me/avatar`, {
    headers,
  });
  expect((await removed.json()).avatar_url).toBeNull();
});

test("a banner picture shows in the account and goes with DELETE", async ({
  request,
}) => {
  const headers = await alice(request);
  const put = await request.put(`${base}/api/auth/me/banner`, {
    headers: { ...headers, "Content-Type": "image/png" },
    data: PNG,
  });
  expect((await put.json()).banner_url).toMatch(/\/api\/pictures\//);
  const me = await (
    await request.get(`${base}/api/auth/me`, { headers })
  ).json();
  expect(me.banner_url).toMatch(/\/api\/pictures\//);
  const removed = await request.delete(`${base}/api/auth/me/banner`, {
    headers,
  });
  expect((await removed.json()).banner_url).toBeNull();
});

test("co-members hear of a new or removed avatar; a new banner stays on the card", async ({
  request,
}) => {
  const vera = await connectAs(request, base, seeded.vera);
  try {
    const headers = await alice(request);
    const picture = (path: string) =>
      request.put(`${base}/api/auth/me/${path}`, {
        headers: { ...headers, "Content-Type": "image/png" },
        data: PNG,
      });
    const aliceCards = () =>
      vera.events
        .filter((e) => e.type === "member.updated")
        .map((e) => e.data as { user: { avatar_url: string | null } });

    const banner = await picture("banner");
    expect(banner.status()).toBe(200);
    const avatar = await picture("avatar");
    const url = (await avatar.json()).avatar_url as string;
    await expect
      .poll(() => aliceCards().map((m) => m.user.avatar_url))
      .toEqual([url]);

    const removed = await request.delete(`${base}/api/auth/me/avatar`, {
      headers,
    });
    expect(removed.status()).toBe(200);
    await expect
      .poll(() => aliceCards().map((m) => m.user.avatar_url))
      .toEqual([url, null]);
  } finally {
    vera.close();
  }
});
