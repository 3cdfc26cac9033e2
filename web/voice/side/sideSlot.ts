import type {
  CreateMicProcessor,
  MicProcessorHandle,
} from "../engine/micProcessorSeam";
import { disconnectWithin } from "../failover/disconnectWithin";
import type { SideMicTrack, VoiceRoom } from "../room/voiceRoom";
import type {
  CaptureOptions,
  MicProcessorOptions,
  PublishOptions,
} from "../settings/roomOptions";

// One side room (the command channel, or one whisper room) and the microphone track the
// user talks into it with. The track is made once, published muted or not by the key held,
// and from then on only muted and unmuted: a key press must be heard at once.

/** How side tracks are captured, sent and processed now; `key` tells settings apart. */
export interface SideCapture {
  capture: CaptureOptions;
  publish: PublishOptions;
  processor: MicProcessorOptions | null;
  key: string;
}

export interface SideSlot {
  room: VoiceRoom;
  url: string;
  /** Settles when the room is connected (or failed to). */
  ready: Promise<void>;
  track: SideMicTrack | null;
  processor: MicProcessorHandle | null;
  /** The first publish, shared by everyone who asks meanwhile. */
  publishing: Promise<void> | null;
  captureKey: string;
}

export interface SlotDeps {
  audioContext: () => AudioContext | null;
  createMicProcessor: CreateMicProcessor | null;
}

const ignore = () => {};

export function newSlot(
  room: VoiceRoom,
  url: string,
  ready: Promise<void>,
): SideSlot {
  return {
    room,
    url,
    ready,
    track: null,
    processor: null,
    publishing: null,
    captureKey: "",
  };
}

async function firstPublish(
  slot: SideSlot,
  wants: () => boolean,
  capture: SideCapture,
  deps: SlotDeps,
) {
  const track = await slot.room.createMicTrack(capture.capture);
  let processor: MicProcessorHandle | null = null;
  try {
    if (capture.processor && deps.createMicProcessor) {
      // On the page's shared context: one context for every side microphone and every voice.
      const context = deps.audioContext();
      if (context) track.setAudioContext(context);
      processor = deps.createMicProcessor(
        capture.processor,
        ignore,
        ignore,
        ignore,
        context,
      );
      await track.setProcessor(processor);
    }
    if (!wants()) {
      await track.mute();
      await processor?.pause?.();
    }
    await slot.room.local.publishMic(track, capture.publish);
  } catch (error) {
    await processor?.destroy?.().catch(ignore);
    track.stop();
    throw error;
  }
  slot.track = track;
  slot.processor = processor;
  slot.captureKey = capture.key;
}

/** Mutes the slot's track and pauses its processing: what a released key leaves. */
export async function silence(slot: SideSlot) {
  await slot.track?.mute();
  await slot.processor?.pause?.();
}

/** Lets the slot's track through: its processing first, so the first word is denoised. */
export async function unsilence(slot: SideSlot) {
  if (!slot.track) return;
  await slot.processor?.resume?.();
  await slot.track.unmute();
}

/**
 * Makes sure the slot publishes a track, then lets it through while `wants()` holds.
 */
export async function publishOnSlot(
  slot: SideSlot,
  wants: () => boolean,
  capture: SideCapture,
  deps: SlotDeps,
) {
  await slot.ready;
  if (!slot.track) {
    slot.publishing ??= firstPublish(slot, wants, capture, deps).finally(() => {
      slot.publishing = null;
    });
    await slot.publishing;
  }
  if (wants()) await unsilence(slot);
  else await silence(slot);
}

/** The track of a slot whose capture settings changed goes; it is made again on demand. */
export async function dropTrack(slot: SideSlot) {
  const track = slot.track;
  if (!track) return;
  slot.track = null;
  try {
    await slot.room.local.unpublish(track);
  } catch {
    // Stopped below all the same.
  }
  track.stop();
  await slot.processor?.destroy?.().catch(ignore);
  slot.processor = null;
}

/** Ends a slot: its track stops, its room is left within a second. */
export async function closeSlot(slot: SideSlot) {
  slot.track?.stop();
  slot.track = null;
  const processor = slot.processor;
  slot.processor = null;
  await Promise.all([
    processor?.destroy?.().catch(ignore),
    disconnectWithin(slot.room),
  ]);
}
