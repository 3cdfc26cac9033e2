import type {
  WhisperGrant,
  WhisperTarget as WhisperBody,
} from "../../core/api/endpoints/communities";
import type { VoiceToken } from "../../core/records/voice";
import type { ToastOptions } from "../../kit";
import type { FailoverEnvironment } from "../failover/failoverWatchdog";
import type { CreateVoiceRoom, ReconnectPolicy } from "../room/voiceRoom";
import type { SoundCue } from "../sounds/soundCues";
import type { SideCapture, SlotDeps } from "./sideSlot";

/** The service calls of the side voice. */
export interface SideApi {
  voiceToken(channelId: string, unreachable?: string): Promise<VoiceToken>;
  whisper(communityId: string, body: WhisperBody): Promise<WhisperGrant>;
}

/** What the side voice needs of the page, the engine and the service. */
export interface SideDeps extends SlotDeps {
  api: SideApi;
  createRoom: CreateVoiceRoom;
  reconnectPolicy: ReconnectPolicy;
  /** Capture, publishing and processing of side tracks under the current settings. */
  capture(): SideCapture;
  mainConnected(): boolean;
  /** A leveler node for a voice the user hears; none plays it untouched. */
  createLevelerNode: ((enabled: boolean) => Promise<AudioNode | null>) | null;
  levelerOn(): boolean;
  deafened(): boolean;
  volumeFor(identity: string): number;
  /** Identities the main room already plays (whisperers heard there). */
  mainWhispers(): ReadonlySet<string>;
  toast(text: string, options?: ToastOptions): void;
  playSound(cue: SoundCue): void;
  log(kind: string, data: Record<string, unknown>): void;
  warn(text: string, data?: unknown): void;
  changed(): void;
  failover?: FailoverEnvironment;
  probe?: (address: string) => Promise<boolean>;
}

export const errorText = (error: unknown) =>
  error instanceof Error ? error.message : String(error);
