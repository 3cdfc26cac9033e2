import { strToU8, zipSync } from "fflate";
import { addReport, stampEvent } from "./reportStore.mjs";

// The support side of the seed: two staff members, a few worked reports with small
// archives shaped like the client's, a crowd of fresh ones (more than one queue page) and
// the reply templates.

const MINUTE = 60_000;
const CROWD_REPORTS = 55;
const CROWD_CATEGORIES = ["voice", "hotkeys", "connect", "chat", "other"];

export const STAFF_LEVELS = [
  ["support@pelk.test", "старший"],
  ["boris@pelk.test", "дежурный"],
];

const json = (value) => strToU8(JSON.stringify(value, null, 2));

// A second of silence: enough for a player to open.
function silentWav() {
  const rate = 8000;
  const header = Buffer.alloc(44);
  header.write("RIFF", 0);
  header.writeUInt32LE(36 + rate * 2, 4);
  header.write("WAVEfmt ", 8);
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20);
  header.writeUInt16LE(1, 22);
  header.writeUInt32LE(rate, 24);
  header.writeUInt32LE(rate * 2, 28);
  header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34);
  header.write("data", 36);
  header.writeUInt32LE(rate * 2, 40);
  return Buffer.concat([header, Buffer.alloc(rate * 2)]);
}

// A transparent 1×1 picture.
const PIXEL_PNG = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=",
  "base64",
);

function archiveOf(entries) {
  const bytes = zipSync(entries, { level: 6 });
  const files = Object.entries(entries).map(([name, value]) => ({
    name,
    size: (Array.isArray(value) ? value[0] : value).length,
  }));
  return { archive: bytes, files };
}

// Attachments are the author's own files: a "picture" that is really a page and a drawing
// that carries a script. The console must show them without running anything.
const HOSTILE_ATTACHMENTS = {
  "attachments/x.png": strToU8(
    "<html><script>alert(localStorage.length)</script></html>",
  ),
  "attachments/drawing.svg": strToU8(
    '<svg xmlns="http://www.w3.org/2000/svg"><script>alert(1)</script></svg>',
  ),
};

// The journals and voice metrics of the last minutes before the report: the page's events,
// the shell's log (with the page's events it was sent, one line that is not JSON) and a
// drop of the connection in the middle of the metrics.
function voiceDiagnostics(at) {
  const joined = {
    t: at - MINUTE,
    kind: "voice.state",
    data: { state: "connected" },
  };
  const events = [
    joined,
    { t: at - 40_000, kind: "voice.disconnected", data: { reason: "сеть" } },
    { t: at - 30_000, kind: "voice.state", data: { state: "connected" } },
  ];
  const log = [
    { src: "shell", t: at - 90_000, kind: "hotkeys.ready", data: { keys: 2 } },
    { src: "ui", e: joined },
    {
      src: "shell",
      t: at - 20_000,
      kind: "shell.previous-killed",
      data: { pid: 4242 },
    },
  ]
    .map((line) => JSON.stringify(line))
    .concat("оборванная строка {")
    .join("\n");
  const metrics = Array.from({ length: 12 }, (_, i) => {
    const down = i === 5 || i === 6;
    return {
      t: at - (12 - i) * 5000,
      micPeakDb: down ? null : -30 + (i % 3) * 4,
      micMeanDb: down ? null : -45,
      thresholdDb: -50,
      gateOpen: i % 4 !== 0,
      state: down ? "reconnecting" : "connected",
      micOn: true,
      ptt: false,
      deafened: false,
      rttMs: down ? null : 48 + i,
      jitterMs: 6,
      lossPct: i === 8 ? 2.5 : 0.4,
      inLossPct: 0.1,
      concealedPct: 1,
      path: "udp",
      participants: 2,
    };
  });
  return {
    "events.json": json(events),
    "journal-desktop.log": strToU8(log),
    "voice-metrics.json": json(metrics),
    "voice.json": json({ inputMode: "vad", device: "Микрофон (USB)" }),
  };
}

function voiceReport(now) {
  const at = now - 12 * MINUTE;
  const report = {
    format: "pelk-feedback/1",
    category: "voice",
    description:
      "После паузы друга стало еле слышно.\nПереподключение не помогло.",
    happened: "minutes",
    createdAt: new Date(at).toISOString(),
    app: { version: "0.22.1", platform: "desktop" },
    summary: {
      os: "Windows NT 10.0",
      timeZone: "Asia/Yekaterinburg",
      // The author's clock runs two minutes fast.
      clientTime: new Date(at + 2 * MINUTE).toISOString(),
      inVoice: true,
      retroAudioSec: 30,
      attachments: 1,
    },
  };
  const retro = zipSync({ "mic-raw.wav": silentWav() }, { level: 0 });
  return {
    at,
    report,
    ...archiveOf({
      ...voiceDiagnostics(at),
      "voice/voice-retro 1.zip": [retro, { level: 0 }],
      "attachments/screen.png": [PIXEL_PNG, { level: 0 }],
      ...HOSTILE_ATTACHMENTS,
      "report.json": json(report),
    }),
  };
}

function plainReport(at, fields, summary = {}) {
  const report = {
    format: "pelk-feedback/1",
    happened: "now",
    createdAt: new Date(at).toISOString(),
    app: { version: "0.22.0", platform: "web" },
    ...fields,
    summary: { os: "Linux", timeZone: "Europe/Moscow", ...summary },
  };
  return {
    at,
    report,
    ...archiveOf({
      "events.json": json([]),
      "report.json": json(report),
    }),
  };
}

/** Fills the support part of a fresh state. @param {import("../state.mjs").State} state */
export function seedSupport(state) {
  const byEmail = (email) => state.userByEmail(email);
  state.staff = new Map(
    STAFF_LEVELS.map(([e, level]) => [byEmail(e).id, level]),
  );
  state.reports = new Map();
  state.nextReportId = 1;
  state.replyTemplates = [
    {
      id: 1,
      title: "Исправлено",
      body: "Спасибо за отчёт! Исправили, обновите pelk до последней версии.",
      status: "fixed",
    },
    {
      id: 2,
      title: "Нужны подробности",
      body: "Спасибо за отчёт! Расскажите, пожалуйста, как это повторить.",
    },
  ];
  state.nextTemplateId = 3;

  const now = Date.now();
  const crowd = [...state.users.values()].filter((u) =>
    u.handle?.startsWith("crowd"),
  );
  for (let i = 0; i < CROWD_REPORTS; i++) {
    const author = crowd[i % crowd.length];
    addReport(state, {
      authorId: author.id,
      ...plainReport(now - (CROWD_REPORTS - i + 60) * MINUTE, {
        category: CROWD_CATEGORIES[i % CROWD_CATEGORIES.length],
        description: `${author.display_name}: проблема номер ${i + 1}`,
      }),
    });
  }

  const boris = byEmail("boris@pelk.test");
  const fixed = addReport(state, {
    authorId: byEmail("gleb@pelk.test").id,
    ...plainReport(now - 3 * 60 * MINUTE, {
      category: "connect",
      description: "Висит «Подключение…» после входа через Steam.",
    }),
  });
  fixed.status = "fixed";
  fixed.resolution = "исправлено в 0.22.1";
  stampEvent(fixed, "status", { old: "new", new: "fixed" }, boris.id);

  addReport(state, {
    authorId: null,
    ...plainReport(now - 50 * MINUTE, {
      category: "idea",
      description: "Хочу тёмную тему поярче.",
    }),
  });

  const hang = addReport(state, {
    authorId: byEmail("alice@pelk.test").id,
    ...plainReport(
      now - 30 * MINUTE,
      {
        category: "freeze",
        happened: "earlier",
        description: "Окно побелело и не отвечало минуту.",
      },
      { uiHangInJournal: true, previousRunCrashed: true },
    ),
  });
  hang.status = "triage";
  hang.assignee_id = boris.id;
  stampEvent(hang, "status", { old: "new", new: "triage" }, boris.id);
  stampEvent(hang, "assign", { assignee_id: boris.id }, boris.id);
  hang.notes.push({
    author_id: boris.id,
    body: "Похоже на зависание при смене устройства.",
    created_at: new Date().toISOString(),
  });

  addReport(state, {
    authorId: byEmail("vera@pelk.test").id,
    ...voiceReport(now),
  });
}
