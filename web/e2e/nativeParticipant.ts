import {
  AudioFrame,
  AudioSource,
  AudioStream,
  ConnectionQuality,
  LocalAudioTrack,
  Room,
  RoomEvent,
  TrackKind,
  TrackPublishOptions,
  TrackSource,
} from "@livekit/rtc-node";
import { AccessToken } from "livekit-server-sdk";
import { DEV_MEDIA_KEY, DEV_MEDIA_SECRET } from "../../dev/media/devKeys.mjs";

// A participant on the media library's native SDK for Node: a second, independent client of
// the development media server. It sends its token the way native clients do (in the
// Authorization header), publishes a tone and measures what it hears.

const RATE = 48_000;
const FRAME = RATE / 100;
const HEARD_WINDOW_MS = 2000;

export async function joinNative(
  url: string,
  roomName: string,
  identity: string,
) {
  const token = new AccessToken(DEV_MEDIA_KEY, DEV_MEDIA_SECRET, {
    identity,
    name: "Тон",
  });
  token.addGrant({ roomJoin: true, room: roomName });
  const room = new Room();
  /** Peaks of the audio it receives, per 10 ms frame, with when they came. */
  const peaks: { at: number; peak: number }[] = [];
  const speakers = new Set<string>();
  const qualities = new Map<string, ConnectionQuality>();
  room
    .on(RoomEvent.TrackSubscribed, (track) => {
      if (track.kind !== TrackKind.KIND_AUDIO) return;
      // The stream ends by itself when the track goes (a leave included).
      const frames = new AudioStream(track, RATE, 1).getReader();
      void (async () => {
        for (;;) {
          const { done, value } = await frames.read();
          if (done) return;
          let peak = 0;
          for (const sample of value.data)
            peak = Math.max(peak, Math.abs(sample));
          peaks.push({ at: Date.now(), peak });
          if (peaks.length > 1000) peaks.shift();
        }
      })();
    })
    .on(RoomEvent.ActiveSpeakersChanged, (now) => {
      for (const p of now) speakers.add(p.identity);
    })
    .on(RoomEvent.ConnectionQualityChanged, (quality, p) => {
      qualities.set(p.identity, quality);
    });
  await room.connect(url, await token.toJwt(), {
    autoSubscribe: true,
    dynacast: false,
  });

  let toneRunning = false;
  return {
    room,
    /** Identities the server ever reported speaking. */
    speakers,
    /** The latest rating the server gave each identity. */
    qualities,
    /** The loudest sample heard lately, 0 to 32767. */
    loudestHeard() {
      const since = Date.now() - HEARD_WINDOW_MS;
      return Math.max(
        0,
        ...peaks.filter((p) => p.at >= since).map((p) => p.peak),
      );
    },
    /** Publishes a 440 Hz tone as its microphone, fed in real time until it leaves. */
    async publishTone() {
      const source = new AudioSource(RATE, 1);
      const track = LocalAudioTrack.createAudioTrack("tone", source);
      const options = new TrackPublishOptions();
      options.source = TrackSource.SOURCE_MICROPHONE;
      await room.localParticipant!.publishTrack(track, options);
      toneRunning = true;
      void (async () => {
        for (let n = 0; toneRunning; n += 1) {
          const data = new Int16Array(FRAME);
          for (let i = 0; i < FRAME; i += 1)
            data[i] = Math.round(
              8000 * Math.sin((2 * Math.PI * 440 * (n * FRAME + i)) / RATE),
            );
          await source.captureFrame(new AudioFrame(data, RATE, 1, FRAME));
        }
        await source.close();
      })();
    },
    async leave() {
      toneRunning = false;
      await room.disconnect();
    },
  };
}
