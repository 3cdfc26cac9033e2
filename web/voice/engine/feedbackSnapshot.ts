import type { VoiceFeedbackSnapshot } from "./voiceEngineTypes";
import type { VoiceEngineCore } from "./voiceEngineCore";

const ms = (seconds: number | undefined) => Math.round((seconds ?? 0) * 1000);

/** What a problem report tells about voice: settings, devices, tracks and the room. */
export async function feedbackSnapshot(
  core: VoiceEngineCore,
  audioContext: AudioContext | null,
): Promise<VoiceFeedbackSnapshot> {
  const room = core.room;
  const facts = core.facts;
  let devices: MediaDeviceInfo[] = [];
  try {
    devices = await navigator.mediaDevices.enumerateDevices();
  } catch {
    // A report without the device list is still worth sending.
  }
  const mic = room?.local.micTrack();
  return {
    connected: room?.state === "connected",
    state: room?.state ?? "none",
    room: room?.name ?? "",
    settings: facts.settings,
    inputMode: facts.inputMode,
    deafened: facts.deafened,
    mutedByUser: facts.mutedByUser,
    micEnabled: room?.local.micEnabled ?? false,
    ...(room ? { mayPublish: room.local.canPublish !== false } : {}),
    activeInput: room?.activeDevice("audioinput"),
    activeOutput: room?.activeDevice("audiooutput"),
    devices: devices.map((device) => ({
      kind: device.kind,
      label: device.label,
      ...(device.deviceId === "default" || device.deviceId === "communications"
        ? { default: device.deviceId }
        : {}),
    })),
    micTrack: mic
      ? {
          label: mic.mediaStreamTrack.label,
          source: mic.sourceSettings(),
          processor: mic.processor()?.name,
        }
      : null,
    audioContext:
      room && audioContext
        ? {
            sampleRate: audioContext.sampleRate,
            state: audioContext.state,
            baseLatencyMs: ms(audioContext.baseLatency),
            outputLatencyMs: ms(audioContext.outputLatency),
          }
        : null,
    denoiserLoad: core.mic.denoiserLoad,
    participants: (room?.remotes() ?? []).map((person) => ({
      identity: person.identity,
      name: person.name,
      volume: core.volumeFor(person.identity),
      attributes: { ...person.attributes },
      tracks: person.audio().map((publication) => ({
        source: publication.source,
        subscribed: publication.subscribed,
        muted: publication.muted,
      })),
    })),
    error: facts.error,
  };
}
