import { unzipSync } from "fflate";
import { Blob as NodeBlob, File as NodeFile } from "node:buffer";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { FeedbackCategoryId } from "./categories";
import type { FeedbackInput, FeedbackSources } from "./feedbackTypes";
import { buildReportBundle } from "./reportBundle";

const SECRETS = [
  "tok-SECRET-1",
  "pass-SECRET-2",
  "tick-SECRET-3",
  "Привет, это личное сообщение",
  "bear-SECRET-4",
  "invite-SECRET-5",
  "cookie-SECRET-6",
  "media-SECRET-7",
];

function sources(over: Partial<FeedbackSources> = {}): FeedbackSources {
  return {
    appVersion: "0.22.1",
    platform: "desktop",
    apiBase: "http://127.0.0.1:1",
    user: { id: "u1", handle: "vera", guest: false },
    location: () => ({
      communityId: "c1",
      view: "text",
      inVoice: true,
      voiceChannelId: "v1",
      voiceState: "connected",
    }),
    eventsConnected: () => true,
    voice: async () => ({
      connected: true,
      participants: [
        { identity: "u2", attributes: { token: SECRETS[0], room: "ok" } },
      ],
    }),
    voiceMetrics: () => [{ t: 1, rttMs: 40 }],
    hotkeys: () => ({ pttKey: "KeyV", password: SECRETS[1] }),
    previousRun: null,
    shellJournal: async () =>
      [
        JSON.stringify({ kind: "api.call", data: { ticket: SECRETS[2] } }),
        `GET /api/ws?token=${SECRETS[0]}&v=1 Authorization: Bearer ${SECRETS[4]}`,
        JSON.stringify({ kind: "ui.hang", data: { ms: 9000 } }),
        JSON.stringify({
          kind: "link.open",
          data: { invite_code: SECRETS[5], codec: "opus" },
        }),
        `Cookie: sid=${SECRETS[6]}; theme=dark`,
        `voice.connect.failed wss://m/rtc?access_token=${SECRETS[7]}&auto_subscribe=1`,
        // The last line of a journal being written can be cut short.
        `{"kind":"api.call","data":{"token":"${SECRETS[0]}","path":"/api`,
      ].join("\n"),
    events: () => [
      { t: 1, kind: "dm.sent", data: { body: SECRETS[3], chat: "x" } },
      { t: 2, kind: "login", data: { password: SECRETS[1] } },
    ],
    serverEvents: () => [{ t: 1, type: "message.created" }],
    ...over,
  };
}

function input(over: Partial<FeedbackInput> = {}): FeedbackInput {
  return {
    category: "other",
    description: "  пропал звук  ",
    happened: "minutes",
    diagnostics: true,
    voiceRecording: null,
    retroRecording: null,
    attachments: [],
    ...over,
  };
}

async function unpack(blob: Blob) {
  return unzipSync(new Uint8Array(await blob.arrayBuffer()));
}

/** How each entry is kept in the archive: its compression method from the local header. */
function methods(bytes: Uint8Array): Record<string, number> {
  const out: Record<string, number> = {};
  const view = new DataView(bytes.buffer, bytes.byteOffset);
  let at = 0;
  while (view.getUint32(at, true) === 0x04034b50) {
    const method = view.getUint16(at + 8, true);
    const size = view.getUint32(at + 18, true);
    const nameLength = view.getUint16(at + 26, true);
    const extra = view.getUint16(at + 28, true);
    const name = new TextDecoder().decode(
      bytes.subarray(at + 30, at + 30 + nameLength),
    );
    out[name] = method;
    at += 30 + nameLength + extra + size;
  }
  return out;
}

// jsdom's blobs cannot be read back; Node's can, and the archive is read back here.
beforeEach(() => {
  vi.stubGlobal("Blob", NodeBlob);
  vi.stubGlobal("File", NodeFile);
  vi.stubGlobal("fetch", async () => new Response("{}", { status: 200 }));
});
afterEach(() => vi.unstubAllGlobals());

describe("the report archive", () => {
  it.each<{
    category: FeedbackCategoryId;
    diagnostics: boolean;
    entries: string[];
  }>([
    { category: "idea", diagnostics: false, entries: ["report.json"] },
    {
      category: "voice",
      diagnostics: true,
      entries: [
        "events.json",
        "journal-desktop.log",
        "voice.json",
        "voice-metrics.json",
        "report.json",
      ],
    },
    {
      category: "hotkeys",
      diagnostics: true,
      entries: [
        "events.json",
        "journal-desktop.log",
        "voice.json",
        "hotkeys.json",
        "report.json",
      ],
    },
    {
      category: "connect",
      diagnostics: true,
      entries: [
        "events.json",
        "journal-desktop.log",
        "server-events.json",
        "report.json",
      ],
    },
    {
      category: "chat",
      diagnostics: true,
      entries: [
        "events.json",
        "journal-desktop.log",
        "server-events.json",
        "report.json",
      ],
    },
    {
      category: "freeze",
      diagnostics: true,
      entries: [
        "events.json",
        "journal-desktop.log",
        "voice.json",
        "report.json",
      ],
    },
    { category: "voice", diagnostics: false, entries: ["report.json"] },
    {
      category: "update",
      diagnostics: true,
      entries: ["events.json", "journal-desktop.log", "report.json"],
    },
  ])(
    "$category with diagnostics $diagnostics holds $entries",
    async ({ category, diagnostics, entries }) => {
      const bundle = await buildReportBundle(
        input({ category, diagnostics }),
        sources(),
      );
      expect(bundle.files.map((f) => f.name)).toEqual(entries);
      expect(Object.keys(await unpack(bundle.blob))).toEqual(entries);
    },
  );

  it("writes the report last with the summary the category and choices give", async () => {
    const bundle = await buildReportBundle(
      input({ category: "connect" }),
      sources({ previousRun: { startedAt: 1, version: "0.22.1" } }),
    );
    const report = JSON.parse(
      new TextDecoder().decode((await unpack(bundle.blob))["report.json"]),
    );
    expect(Object.keys(report)).toEqual([
      "format",
      "category",
      "description",
      "happened",
      "createdAt",
      "app",
      "user",
      "summary",
      "general",
      "probe",
    ]);
    expect(report).toMatchObject({
      format: "pelk-feedback/1",
      description: "пропал звук",
      happened: "minutes",
      app: { version: "0.22.1", platform: "desktop" },
      user: { id: "u1", handle: "vera", guest: false },
      summary: {
        eventsConnected: true,
        previousRunCrashed: true,
        uiHangInJournal: true,
        apiReachable: true,
      },
      probe: { ok: true, status: 200 },
    });
    expect(report.general.previousRun).toEqual({
      startedAt: 1,
      version: "0.22.1",
    });
  });

  it("an idea without diagnostics carries only the system and time zone", async () => {
    const bundle = await buildReportBundle(
      input({ category: "idea", diagnostics: false }),
      sources(),
    );
    const report = JSON.parse(
      new TextDecoder().decode((await unpack(bundle.blob))["report.json"]),
    );
    expect(Object.keys(report.summary)).toEqual(["os", "timeZone"]);
    expect(report.general).toBeUndefined();
  });

  it("a service that does not answer is reported unreachable", async () => {
    vi.stubGlobal("fetch", async () => {
      throw new TypeError("Failed to fetch");
    });
    const bundle = await buildReportBundle(
      input({ category: "connect" }),
      sources(),
    );
    const report = JSON.parse(
      new TextDecoder().decode((await unpack(bundle.blob))["report.json"]),
    );
    expect(report.summary.apiReachable).toBe(false);
    expect(report.probe).toMatchObject({ ok: false, error: "Failed to fetch" });
  });

  it("a failing voice snapshot is written as its error; a failing shell journal is left out", async () => {
    const bundle = await buildReportBundle(
      input({ category: "voice" }),
      sources({
        voice: async () => {
          throw new Error("нет комнаты");
        },
        shellJournal: () => Promise.reject(new Error("нет файла")),
      }),
    );
    const files = await unpack(bundle.blob);
    expect(JSON.parse(new TextDecoder().decode(files["voice.json"]))).toEqual({
      error: "нет комнаты",
    });
    expect(files["journal-desktop.log"]).toBeUndefined();
  });

  it("stores recordings and attachments and deflates the text entries", async () => {
    const big = new File([new Uint8Array(10485761)], "big.png");
    const shots = ["a b.png", "a?b.png", "c.txt", "d.txt"].map(
      (name) => new File([name], name),
    );
    const bundle = await buildReportBundle(
      input({
        category: "voice",
        voiceRecording: { fileName: "../rec.zip", data: new Uint8Array(8) },
        retroRecording: {
          fileName: "voice-retro.zip",
          data: new Uint8Array(4),
          seconds: 59.6,
        },
        attachments: [shots[0], big, shots[1], shots[2], shots[3]],
      }),
      sources(),
    );
    const names = bundle.files.map((f) => f.name);
    expect(names.slice(4)).toEqual([
      "voice/.._rec.zip",
      "voice/voice-retro.zip",
      "attachments/a_b.png",
      "attachments/1-a_b.png",
      "report.json",
    ]);
    const bytes = new Uint8Array(await bundle.blob.arrayBuffer());
    const method = methods(bytes);
    expect(method["events.json"]).toBe(8);
    expect(method["report.json"]).toBe(8);
    expect(method["voice/voice-retro.zip"]).toBe(0);
    expect(method["attachments/1-a_b.png"]).toBe(0);
    const report = JSON.parse(
      new TextDecoder().decode(unzipSync(bytes)["report.json"]),
    );
    expect(report.summary).toMatchObject({
      voiceRecording: true,
      retroAudioSec: 60,
      attachments: 2,
    });
  });

  it("carries no token, password, ticket, code, cookie or message text from either journal or the snapshot", async () => {
    for (const category of ["voice", "hotkeys", "connect"] as const) {
      const bundle = await buildReportBundle(input({ category }), sources());
      const files = await unpack(bundle.blob);
      const text = Object.values(files)
        .map((bytes) => new TextDecoder().decode(bytes))
        .join("\n");
      for (const secret of SECRETS) expect(text).not.toContain(secret);
      expect(text).toContain("[redacted]");
      // Keys that only look like secret ones keep their values.
      expect(text).toContain('"codec":"opus"');
    }
  });
});
