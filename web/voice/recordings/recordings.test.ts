import { strFromU8, unzipSync } from "fflate";
import { describe, expect, it } from "vitest";
import { recordingArchive } from "./archive";
import { freeFileName, retroFileSafe, transliterateName } from "./fileNames";
import type { RetroContext, RetroTapNode } from "./retroContext";
import { RetroRecorder } from "./retroRecorder";
import type { RecordingTrackSpec, RetroMeta } from "./recordingTypes";
import { int16FromBlocks, int16Sample, wavBytes } from "./wav";

describe("WAV tracks", () => {
  it("a three-sample track is the 44-byte header and its samples, little-endian", () => {
    const bytes = wavBytes(Int16Array.from([1, -2, 32767]), 48000);
    const hex = (from: number, to: number) =>
      [...bytes.slice(from, to)]
        .map((b) => b.toString(16).padStart(2, "0"))
        .join("");
    expect(bytes.length).toBe(50);
    expect(strFromU8(bytes.slice(0, 4))).toBe("RIFF");
    expect(hex(4, 8)).toBe("2a000000"); // 36 + 6
    expect(strFromU8(bytes.slice(8, 16))).toBe("WAVEfmt ");
    expect(hex(16, 36)).toBe(
      "10000000" + "0100" + "0100" + "80bb0000" + "00770100" + "0200" + "1000",
    );
    expect(strFromU8(bytes.slice(36, 40))).toBe("data");
    expect(hex(40, 44)).toBe("06000000");
    expect(hex(44, 50)).toBe("0100" + "feff" + "ff7f");
  });

  it.each([
    [-1, -32768],
    [1, 32767],
    [0.5, 16383],
    [-0.5, -16384],
    [0, 0],
    [2, 32767],
    [-3, -32768],
  ])("the float sample %d is %d", (value, expected) => {
    expect(int16Sample(value)).toBe(expected);
  });

  it("float blocks are joined in order", () => {
    expect([
      ...int16FromBlocks([Float32Array.from([1]), Float32Array.from([0, -1])]),
    ]).toEqual([32767, 0, -32768]);
  });
});

describe("names in recordings", () => {
  it.each([
    ["Аня", "Anya"],
    ["Щука Ёж", "Schuka-Ezh"],
    ["Объём", "Obem"],
    ["ЖЁЛТЫЙ", "ZhELTYY"],
    // The accent comes apart from its letter and is then not a letter itself.
    ["Jürgen", "Ju-rgen"],
    ["  --Bob!!  ", "Bob"],
    ["я".repeat(40), "ya".repeat(16)],
    ["!!!", "participant"],
  ])("transliterated, %s is %s", (name, expected) => {
    expect(transliterateName(name, "participant")).toBe(expected);
  });

  it.each([
    ["Аня", "Аня"],
    ["李 小龙", "李_小龙"],
    ["a/b\\c", "a_b_c"],
    ["ж".repeat(50), "ж".repeat(40)],
    ["", "participant"],
  ])("kept in its own script, %s is %s", (name, expected) => {
    expect(retroFileSafe(name)).toBe(expected);
  });

  it("a used name gets -2, whatever its case", () => {
    const used = new Set<string>();
    expect(
      ["in-Anya", "in-Anya", "in-anya", "in-Аня", "in-аня"].map((stem) =>
        freeFileName(stem, used),
      ),
    ).toEqual([
      "in-Anya.wav",
      "in-Anya-2.wav",
      "in-anya-2-2.wav",
      "in-Аня.wav",
      "in-аня-2.wav",
    ]);
  });

  it("entry names are UTF-8 and read back as written", () => {
    const zip = recordingArchive(
      { ok: 1 },
      [{ name: "in-Аня.wav", data: new Uint8Array([1]) }],
      0,
    );
    const files = unzipSync(zip);
    expect(Object.keys(files).sort()).toEqual([
      "diagnostics.json",
      "in-Аня.wav",
    ]);
    expect(JSON.parse(strFromU8(files["diagnostics.json"]))).toEqual({ ok: 1 });
  });
});

/** A stand-in audio thread: each tap answers with a second of its track's id code. */
function fakeAudio() {
  let now = 1_000_000;
  const taps: { track: string; messages: string[] }[] = [];
  const context: RetroContext = {
    sampleRate: 48000,
    info: () => ({ state: "running", baseLatencyMs: 10 }),
    tap(track) {
      const entry = { track: track.id, messages: [] as string[] };
      taps.push(entry);
      const node: RetroTapNode = {
        send: (message) => entry.messages.push(message),
        dump: async () => ({
          samples: new Int16Array(48000),
          sampleRate: 48000,
          seconds: 1,
        }),
        detachSource: () => {},
        disconnect: () => {},
      };
      return node;
    },
    close: async () => {},
  };
  return {
    taps,
    advance: (ms: number) => (now += ms),
    env: { open: async () => context, now: () => now },
  };
}

const track = (id: string, readyState: MediaStreamTrackState = "live") =>
  ({ id, label: id, readyState, getSettings: () => ({}) }) as MediaStreamTrack;

const voice = (id: string, name: string): RecordingTrackSpec => ({
  role: "incoming",
  track: track(id),
  participant: { identity: id, name, volume: 1 },
});

const META: RetroMeta = {
  app: { version: "1", platform: "web", userAgent: "test" },
  room: "room-1",
  local: { identity: "me-id", name: "Я" },
  settings: {
    audio: {} as RetroMeta["settings"]["audio"],
    capture: {
      echoCancellation: true,
      noiseSuppression: true,
      autoGainControl: true,
    },
    inputMode: "vad",
    deafened: false,
  },
};

async function dumped(recorder: RetroRecorder) {
  const archive = await recorder.dump(META);
  if (!archive) return null;
  const files = unzipSync(archive.data);
  return {
    archive,
    json: JSON.parse(strFromU8(files["diagnostics.json"])),
    files,
  };
}

describe("the retro recorder", () => {
  it("keeps the microphone and three remote voices; a fourth is not buffered", async () => {
    const audio = fakeAudio();
    const recorder = new RetroRecorder(audio.env);
    await recorder.sync([
      { role: "mic-processed", track: track("mic") },
      voice("a", "Аня"),
      voice("b", "Аня"),
      voice("c", "Борис"),
      voice("d", "Вера"),
      {
        role: "incoming",
        track: track("e", "ended"),
        participant: { identity: "e", name: "Е", volume: 1 },
      },
    ]);
    expect(audio.taps.map((t) => t.track)).toEqual(["mic", "a", "b", "c"]);
    const result = await dumped(recorder);
    expect(Object.keys(result!.files).sort()).toEqual([
      "diagnostics.json",
      "in-Аня-2.wav",
      "in-Аня.wav",
      "in-Борис.wav",
      "mic-processed.wav",
    ]);
    expect(result!.json).toMatchObject({
      format: "ramb-lora-diagnostics/1",
      retro: true,
      durationSec: 1,
      room: "room-1",
      stats: [],
      speakingLog: [],
    });
    expect(result!.archive.fileName).toMatch(
      /^voice-retro-\d{8}-\d{6}-Я\.zip$/,
    );
  });

  it("a voice that ended 30 s before the dump is listed as ended, and gone after 120 s", async () => {
    const audio = fakeAudio();
    const recorder = new RetroRecorder(audio.env);
    await recorder.sync([voice("a", "Аня"), voice("b", "Борис")]);
    await recorder.sync([voice("b", "Борис")]);
    expect(audio.taps[0].messages).toEqual(["freeze"]);
    audio.advance(30_000);
    const result = await dumped(recorder);
    const ended = result!.json.tracks.find(
      (t: { file: string }) => t.file === "in-Аня.wav",
    );
    expect(ended.endedSecAgo).toBe(30);
    expect(result!.json.notes).toContain(
      "in-Аня.wav: дорожка закончилась за 30 с до отчёта.",
    );

    audio.advance(91_000);
    await recorder.sync([voice("b", "Борис")]);
    expect(audio.taps[0].messages).toEqual(["freeze", "stop"]);
    const later = await dumped(recorder);
    expect(Object.keys(later!.files)).not.toContain("in-Аня.wav");
    expect(recorder.active).toBe(true);
  });

  it("nothing kept dumps nothing", async () => {
    expect(await new RetroRecorder(fakeAudio().env).dump(META)).toBeNull();
  });
});
