import { expect, test } from "@playwright/test";
import {
  ConnectionQuality,
  type ConnectionQualityInfo,
  type SpeakerInfo,
} from "@livekit/protocol";
import {
  grantDtx,
  keepOfferedSections,
} from "../../dev/media/answerSections.mjs";
import {
  RoomQualities,
  rateParticipant,
  rateQuality,
  windowSample,
} from "../../dev/media/quality.mjs";
import { Reception } from "../../dev/media/reception.mjs";
import {
  nextSpeaking,
  RoomSpeakers,
  SILENT,
  TrackLevels,
} from "../../dev/media/speakers.mjs";

// What the development media server reads off the audio it forwards, on stand-in
// participants: who speaks (from the level each packet carries) and how well each one's audio
// gets through (from loss and jitter), and the answer it gives a client's offer.

/** A tick's worth of packets at these levels (0 loudest, 127 silence). */
function tick(...levels: number[]) {
  const track = new TrackLevels();
  for (const level of levels) track.hear(level);
  return track.take();
}

const LOUD = Array(10).fill(20);
const QUIET = Array(10).fill(90);

test("a speaker starts on a tick of loud packets, stays through a short pause and stops after a longer one", () => {
  const steps: [string, ReturnType<typeof tick>[], boolean][] = [
    ["silence is no speech", [tick(...QUIET)], false],
    ["a loud tick starts speech", [tick(...LOUD)], true],
    ["a breath keeps it", [tick(...QUIET)], true],
    ["no packets at all keep it a moment", [], true],
    ["a third quiet tick ends it", [tick(...QUIET)], false],
    [
      "a few loud packets among quiet ones are noise",
      [tick(20, 20, ...QUIET)],
      false,
    ],
    [
      "one loud track of two speaks for the person",
      [tick(...QUIET), tick(...LOUD)],
      true,
    ],
  ];
  let state = SILENT;
  for (const [why, tracks, speaking] of steps) {
    state = nextSpeaking(state, tracks);
    expect(state.active, why).toBe(speaking);
  }
  // The level is the protocol's 0..1 scale: -20 dBov is a tenth of full scale.
  expect(nextSpeaking(SILENT, [tick(...LOUD)]).level).toBeCloseTo(0.1);
});

/** Stand-in participants whose tracks heard the given levels this tick. */
function people(heard: Record<string, { levels: number[]; muted?: boolean }>) {
  return Object.entries(heard).map(([sid, { levels, muted = false }]) => {
    const track = { info: { muted }, levels: new TrackLevels() };
    for (const level of levels) track.levels.hear(level);
    return { sid, tracks: new Map([["TR", track]]) };
  });
}

test("the room tells who started and who stopped, only when someone does, to them and to those who hear them, and a newcomer who speaks now", () => {
  // Vera hears nobody (a whisperer's permission leaves her out); the others hear everyone.
  const speakers = new RoomSpeakers(
    (listener: { sid: string }) => listener.sid !== "vera",
  );
  const quiet = { vera: { levels: QUIET } };
  const told = (heard: Parameters<typeof people>[0]) => {
    const updates: Map<{ sid: string }, { speakers: SpeakerInfo[] }> =
      speakers.tick(people({ ...quiet, ...heard }) as never);
    return Object.fromEntries(
      [...updates].map(([listener, update]) => [
        listener.sid,
        update.speakers.map((s) => `${s.sid}:${s.active}`),
      ]),
    );
  };

  expect(told({ a: { levels: LOUD }, b: { levels: QUIET } })).toEqual({
    a: ["a:true"],
    b: ["a:true"],
  });
  expect(told({ a: { levels: LOUD }, b: { levels: QUIET } })).toEqual({});
  const room = people({ a: { levels: [] }, b: { levels: [] }, ...quiet });
  const newcomer = (sid: string) =>
    speakers
      .current(room as never, room.find((p) => p.sid === sid) as never)
      ?.speakers.map((s: SpeakerInfo) => s.sid) ?? null;
  expect([newcomer("b"), newcomer("vera")]).toEqual([["a"], null]);
  // A muted track says nothing, whatever its packets carry.
  expect(
    told({ a: { levels: LOUD }, b: { levels: LOUD, muted: true } }),
  ).toEqual({});
  expect(told({ a: { levels: QUIET }, b: { levels: LOUD } })).toEqual({
    a: ["b:true"],
    b: ["b:true"],
  });
  expect(told({ a: { levels: QUIET }, b: { levels: LOUD } })).toEqual({});
  expect(told({ a: { levels: QUIET }, b: { levels: QUIET } })).toEqual({
    a: ["a:false"],
    b: ["a:false"],
  });
  // Vera speaks: she hears of it herself, though she hears nobody else.
  expect(
    told({
      a: { levels: QUIET },
      b: { levels: QUIET },
      vera: { levels: LOUD },
    }),
  ).toEqual({ a: ["vera:true"], b: ["vera:true"], vera: ["vera:true"] });
});

test("reception counts loss from sequence gaps, across the 16-bit wrap and with late packets, and jitter from wandering arrival", () => {
  const cases: [string, [number, number, number][], number, number][] = [
    // [why, packets as [sequence, rtp timestamp, arrival ms], expected, received]
    [
      "in order",
      [
        [1, 0, 0],
        [2, 960, 20],
        [3, 1920, 40],
      ],
      3,
      3,
    ],
    [
      "a gap",
      [
        [1, 0, 0],
        [4, 2880, 60],
      ],
      4,
      2,
    ],
    [
      "across the wrap",
      [
        [65534, 0, 0],
        [65535, 960, 20],
        [1, 2880, 60],
      ],
      4,
      3,
    ],
    [
      "a late packet fills its gap",
      [
        [1, 0, 0],
        [3, 1920, 40],
        [2, 960, 45],
      ],
      3,
      3,
    ],
  ];
  for (const [why, packets, expected, received] of cases) {
    const reception = new Reception(48000);
    for (const [seq, ts, at] of packets) reception.hear(seq, ts, at);
    expect(reception.take(), why).toMatchObject({ expected, received });
    expect(reception.take(), `${why}, then nothing`).toMatchObject({
      expected: 0,
      received: 0,
    });
  }

  // Packets 20 ms apart arriving 20 ms apart have no jitter; arriving 0 or 40 ms apart, they do.
  const steady = new Reception(48000);
  const wandering = new Reception(48000);
  for (let i = 0; i < 100; i += 1) {
    steady.hear(i, i * 960, i * 20);
    wandering.hear(i, i * 960, i * 20 + (i % 2) * 20);
  }
  expect(steady.take().jitterMs).toBe(0);
  expect(wandering.take().jitterMs).toBeGreaterThan(15);
});

test("loss and jitter rate excellent, good or poor; too few packets judge nothing; the worst stream rates the person", () => {
  const { EXCELLENT, GOOD, POOR } = ConnectionQuality;
  const ratings: [number, number, ConnectionQuality][] = [
    [0, 5, EXCELLENT],
    [0.02, 30, EXCELLENT],
    [0.05, 10, GOOD],
    [0, 50, GOOD],
    [0.1, 10, POOR],
    [0, 100, POOR],
  ];
  for (const [loss, jitterMs, quality] of ratings)
    expect(rateQuality({ loss, jitterMs }), `${loss} ${jitterMs}`).toBe(
      quality,
    );

  expect(windowSample({ expected: 5, received: 0, jitterMs: 0 })).toBeNull();
  expect(windowSample({ expected: 50, received: 45, jitterMs: 3 })).toEqual({
    loss: 0.1,
    jitterMs: 3,
  });
  expect(rateParticipant([])).toBeNull();
  expect(
    rateParticipant([
      { loss: 0, jitterMs: 1 },
      { loss: 0.05, jitterMs: 1 },
    ]),
  ).toBe(GOOD);
});

test("the room tells everyone's rating when it changes, keeps it through silence, and all of them to a newcomer", () => {
  const { EXCELLENT, POOR } = ConnectionQuality;
  const qualities = new RoomQualities();
  const person = (
    sid: string,
    samples: { loss: number; jitterMs: number }[],
  ) => ({
    sid,
    takeQualitySamples: () => samples,
  });
  const told = (...participants: ReturnType<typeof person>[]) =>
    qualities
      .tick(participants as never)
      ?.updates.map((u: ConnectionQualityInfo) => [
        u.participantSid,
        u.quality,
      ]) ?? null;
  const clean = [{ loss: 0, jitterMs: 2 }];
  const lossy = [{ loss: 0.2, jitterMs: 2 }];

  // Nothing to judge yet: everyone starts excellent.
  expect(told(person("a", []), person("b", clean))).toEqual([
    ["a", EXCELLENT],
    ["b", EXCELLENT],
  ]);
  expect(told(person("a", clean), person("b", clean))).toBeNull();
  expect(told(person("a", lossy), person("b", []))).toEqual([["a", POOR]]);
  expect(told(person("a", []), person("b", []))).toBeNull();
  expect(
    qualities.all().updates.map((u: ConnectionQualityInfo) => u.quality),
  ).toEqual([POOR, EXCELLENT]);
});

test("the answer keeps a section the offer sent as accepted, on the discard port, and leaves refused ones refused", () => {
  const offer = [
    "v=0",
    "m=audio 9 UDP/TLS/RTP/SAVPF 111",
    "a=recvonly",
    "m=audio 0 UDP/TLS/RTP/SAVPF 111",
    "m=video 9 UDP/TLS/RTP/SAVPF 96",
    "m=application 9 UDP/DTLS/SCTP webrtc-datachannel",
    "",
  ].join("\r\n");
  const answer = [
    "v=0",
    "m=audio 0 UDP/TLS/RTP/SAVPF 111",
    "a=inactive",
    "m=audio 0 UDP/TLS/RTP/SAVPF 111",
    "m=video 0 UDP/TLS/RTP/SAVPF 96",
    "m=application 9 UDP/DTLS/SCTP webrtc-datachannel",
    "",
  ].join("\r\n");
  expect(keepOfferedSections(answer, offer).split("\r\n")).toEqual([
    "v=0",
    "m=audio 9 UDP/TLS/RTP/SAVPF 111",
    "a=inactive",
    "m=audio 0 UDP/TLS/RTP/SAVPF 111",
    "m=video 9 UDP/TLS/RTP/SAVPF 96",
    "m=application 9 UDP/DTLS/SCTP webrtc-datachannel",
    "",
  ]);
});

test("the answer grants Opus's discontinuous transmission on the sections of tracks that asked for it, and nowhere else", () => {
  const section = (kind: string, mid: string, format: string) => [
    `m=${kind} 9 UDP/TLS/RTP/SAVPF 111`,
    `a=mid:${mid}`,
    `a=rtpmap:111 opus/48000/2`,
    `a=fmtp:111 ${format}`,
  ];
  const answer = [
    "v=0",
    ...section("audio", "0", "minptime=10;useinbandfec=1"),
    ...section("audio", "1", "minptime=10;useinbandfec=1"),
    ...section("audio", "2", "minptime=10;usedtx=1"),
    ...section("video", "3", "minptime=10"),
    "",
  ].join("\r\n");
  const lines = grantDtx(answer, new Set(["1", "2", "3"]), 111)
    .split("\r\n")
    .filter((line: string) => line.startsWith("a=fmtp:"));
  expect(lines).toEqual([
    "a=fmtp:111 minptime=10;useinbandfec=1",
    "a=fmtp:111 minptime=10;useinbandfec=1;usedtx=1",
    "a=fmtp:111 minptime=10;usedtx=1",
    "a=fmtp:111 minptime=10",
  ]);
});
