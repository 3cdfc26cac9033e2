import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { subscribeJournal, type JournalEvent } from "../journal/journal";
import { ApiClient } from "./apiClient";
import { ApiError } from "./apiError";
import { installFakeFetch, json, type SentRequest } from "./fakeFetch";
import { getClientOutdated } from "./outdated";
import { ServerSwitcher } from "./serverSwitcher";

const A = "https://a.test";
const B = "https://b.test";

let journal: JournalEvent[];
let stopJournal: () => void;

beforeEach(() => {
  journal = [];
  stopJournal = subscribeJournal((event) => journal.push(event));
});

afterEach(() => {
  stopJournal();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

async function failure(promise: Promise<unknown>): Promise<ApiError> {
  const error = await promise.then(
    () => null,
    (e: unknown) => e,
  );
  expect(error).toBeInstanceOf(ApiError);
  return error as ApiError;
}

describe("request headers and bodies", () => {
  const png = new Blob(["x"], { type: "image/png" });
  const raw = new Blob(["x"]);
  it.each([
    ["no body", undefined, undefined, undefined],
    ["a JSON body", { a: 1 }, "application/json", '{"a":1}'],
    ["a typed blob", png, "image/png", png],
    ["an untyped blob", raw, "application/octet-stream", raw],
  ])("%s", async (_, body, contentType, sentBody) => {
    const { sent } = installFakeFetch(json({}));
    await new ApiClient(A, "secret").request("POST", "/api/x", body);
    const headers = sent[0].headers;
    expect(headers["Content-Type"]).toBe(contentType);
    expect(headers.Authorization).toBe("Bearer secret");
    expect(headers["X-Client-Version"]).toBe("0.22.1");
    expect(sent[0].body).toBe(sentBody);
  });

  it("sends no Authorization without a token", async () => {
    const { sent } = installFakeFetch(json({}));
    await new ApiClient(A).request("GET", "/api/x");
    expect(sent[0].headers).not.toHaveProperty("Authorization");
  });
});

describe("answers", () => {
  it.each([
    ["204 resolves to nothing", new Response(null, { status: 204 }), undefined],
    ["an empty 200 resolves to null", new Response("", { status: 200 }), null],
    [
      "a non-JSON 200 resolves to null",
      new Response("<html>", { status: 200 }),
      null,
    ],
    ["JSON resolves to the parsed body", json({ id: "x" }), { id: "x" }],
  ])("request: %s", async (_, answer, expected) => {
    installFakeFetch(answer);
    await expect(new ApiClient(A).request("GET", "/api/x")).resolves.toEqual(
      expected,
    );
  });

  it.each([
    ["an empty 200", new Response("", { status: 200 })],
    ["HTML with 200", new Response("<html>", { status: 200 })],
    ["JSON null", json(null)],
    ["a bare number", json(5)],
    ["204", new Response(null, { status: 204 })],
  ])("a call that needs a record fails on %s", async (_, answer) => {
    installFakeFetch(answer);
    const error = await failure(new ApiClient(A).me());
    expect(error.message).toBe("Сервер прислал непонятный ответ");
  });

  it("myQueue accepts null, as nobody in a queue", async () => {
    installFakeFetch(json(null));
    await expect(new ApiClient(A).myQueue()).resolves.toBeNull();
  });
});

const detailOf = (body: unknown) =>
  typeof body === "object" && body !== null
    ? (body as { detail?: unknown }).detail
    : undefined;

describe("error answers", () => {
  it.each([
    [401, { detail: "Сессия истекла" }, "Сессия истекла"],
    [401, {}, "Нужно войти заново"],
    [403, { detail: ["x"] }, "Недостаточно прав"],
    [404, { detail: { loc: 1 } }, "Не найдено"],
    [409, null, "Конфликт"],
    [410, {}, "Этот способ входа выключен"],
    [422, { detail: [{ loc: ["body"], msg: "?" }] }, "Проверьте поля"],
    [429, {}, "Слишком много попыток, попробуйте позже"],
    [418, {}, "Ошибка сервера 418"],
    [500, "not json", "Ошибка сервера 500"],
  ])("%i with %j shows %s", async (status, body, message) => {
    const answer =
      typeof body === "string"
        ? new Response(body, { status })
        : json(body, status);
    installFakeFetch(answer);
    const error = await failure(new ApiClient(A).request("GET", "/api/x?q=1"));
    expect(error).toMatchObject({ status, message });
    const entry = journal.find((e) => e.kind === "api.error");
    expect(entry?.data).toEqual({
      method: "GET",
      path: "/api/x",
      status,
      ...(typeof detailOf(body) === "string" ? { detail: detailOf(body) } : {}),
    });
  });

  it.each([
    ["/api/auth/steam/tickets/t-123", "/api/auth/steam/tickets/:ticket"],
    ["/api/invites/SECRET/join", "/api/invites/:code/join"],
    ["/api/invites/SECRET?channel=c", "/api/invites/:code"],
  ])("journals %s without the credential", async (path, journaled) => {
    installFakeFetch(json({}, 404));
    await failure(new ApiClient(A).request("GET", path));
    expect(journal.find((e) => e.kind === "api.error")?.data?.path).toBe(
      journaled,
    );
  });

  it("426 marks the client outdated, and a later 426 without a text keeps the first text", async () => {
    installFakeFetch(json({ detail: "Обновитесь до 0.23" }, 426));
    await failure(new ApiClient(A).request("GET", "/api/x"));
    expect(getClientOutdated()).toBe("Обновитесь до 0.23");
    installFakeFetch(json({}, 426));
    const error = await failure(new ApiClient(A).request("GET", "/api/x"));
    expect(error.message).toBe("Ошибка сервера 426");
    expect(getClientOutdated()).toBe("Обновитесь до 0.23");
  });
});

describe("unreachable bases and the single retry", () => {
  const down = new TypeError("Failed to fetch");
  const byBase =
    (answers: Record<string, () => Response | Error>) =>
    (request: SentRequest) => {
      if (request.url.endsWith("/api/health")) {
        return request.url.startsWith(A) ? down : json({ status: "ok" });
      }
      return answers[request.url.startsWith(A) ? A : B]();
    };

  it("with one base fails at once with status 0", async () => {
    const { sent } = installFakeFetch(down);
    const error = await failure(new ApiClient(A).request("GET", "/api/x"));
    expect(error).toMatchObject({
      status: 0,
      message: "Не удалось связаться с сервером",
    });
    expect(sent).toHaveLength(1);
    expect(journal.map((e) => e.kind)).toEqual(["api.unreachable"]);
    expect(journal[0].data).toEqual({ method: "GET", path: "/api/x", base: A });
  });

  it.each([
    ["GET is sent once more to the healthy base", "GET", { ok: true }, [A, B]],
    ["POST switches but is never resent", "POST", null, [A]],
  ])("%s", async (_, method, result, apiCalls) => {
    const { sent } = installFakeFetch(
      byBase({ [A]: () => down, [B]: () => json({ ok: true }) }),
    );
    const server = new ServerSwitcher(A, [A, B]);
    const client = new ApiClient(server, "t");
    const call = client.request(method as "GET" | "POST", "/api/x?page=2");
    if (result === null) {
      expect(await failure(call)).toMatchObject({ status: 0 });
    } else {
      await expect(call).resolves.toEqual(result);
    }
    expect(server.base).toBe(B);
    const api = sent.filter((r) => !r.url.endsWith("/api/health"));
    expect(api.map((r) => r.url)).toEqual(
      apiCalls.map((base) => `${base}/api/x?page=2`),
    );
    expect(journal.find((e) => e.kind === "api.unreachable")?.data).toEqual({
      method,
      path: "/api/x",
      base: A,
    });
  });

  it("a GET that fails on the new base too fails with status 0", async () => {
    installFakeFetch(byBase({ [A]: () => down, [B]: () => down }));
    const error = await failure(
      new ApiClient(new ServerSwitcher(A, [A, B])).request("GET", "/api/x"),
    );
    expect(error.status).toBe(0);
  });
});

describe("clients and addresses", () => {
  it("withToken shares the switcher, so a failover moves every client", () => {
    const server = new ServerSwitcher(A, [A, B]);
    const first = new ApiClient(server, "one");
    const second = first.withToken("two");
    server.use(`${B}/`);
    expect([first.base, second.base, second.token]).toEqual([B, B, "two"]);
  });

  it.each([
    [
      "https://api.test",
      "t/+ x",
      "wss://api.test/api/ws?token=t%2F%2B%20x&v=0.22.1",
    ],
    [
      "http://127.0.0.1:8787",
      null,
      "ws://127.0.0.1:8787/api/ws?token=&v=0.22.1",
    ],
    [
      "",
      "t",
      `${location.origin.replace(/^http/, "ws")}/api/ws?token=t&v=0.22.1`,
    ],
  ])("eventsUrl for %j", (base, token, url) => {
    expect(new ApiClient(base, token).eventsUrl()).toBe(url);
  });
});
