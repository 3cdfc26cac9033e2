import type { ComponentType } from "react";
import type { ApiClient } from "../api/apiClient";
import type { RealtimeState } from "../realtime";
import type { Channel } from "../records/communities";
import type { VoiceToken } from "../records/voice";
import type { Me } from "../records/users";
import type { MeUpdate } from "../roots/useMainSession";

// The core never imports the feature folders: the page's entry hands their hooks and the
// signed-in view in through these shapes, and each feature satisfies them structurally.

export type VoiceConnection =
  | "disconnected"
  | "connecting"
  | "connected"
  | "reconnecting"
  | "signalReconnecting";

export interface VoiceParticipantLike {
  identity: string;
  name: string;
  isLocal: boolean;
  isSpeaking: boolean;
  micEnabled: boolean;
  deafened: boolean;
  /** As of the last render; `SignedInVoice.figures` has them as they are now. */
  stats: ConnectionFigures;
}

/** Round trip and loss of one participant's connection, as far as they are measured. */
export interface ConnectionFigures {
  rttMs?: number;
  lossPct?: number;
  inLossPct?: number;
}

/**
 * Each participant's connection figures, told as they change: the user's own statistics every
 * two seconds and each other client's as it publishes them. What shows them reads them here
 * and renders alone; an action that sends them reads them at its own moment.
 */
export interface FiguresFeed {
  subscribe(handler: () => void): () => void;
  /** The same object for as long as the figures hold. */
  of(identity: string): ConnectionFigures;
  /** The user's own. */
  own(): ConnectionFigures;
}

/**
 * Who speaks in the main room now, told as it changes. Voices start and stop speaking
 * several times a second in a call: what shows it reads it here and renders alone, instead
 * of the whole signed-in tree rendering for each change.
 */
export interface SpeakingFeed {
  subscribe(handler: () => void): () => void;
  speaking(identity: string): boolean;
}

/** What the signed-in root reads and drives of the voice engine. */
export interface SignedInVoice {
  state: {
    connectionState: VoiceConnection;
    participants: VoiceParticipantLike[];
    micEnabled: boolean;
    micWanted: boolean;
    deafened: boolean;
    inputMode: string;
  };
  /** The live speaking flags; `state.participants` has them as of the last render. */
  speaking: SpeakingFeed;
  /** The live connection figures, likewise. */
  figures: FiguresFeed;
  audioContainerRef: { current: HTMLElement | null };
  connect(
    url: string,
    token: string,
    extras?: {
      urls?: string[];
      refresh?: (unreachable?: string) => Promise<VoiceToken>;
    },
  ): Promise<void>;
  disconnect(): Promise<void>;
  relocateNow(): void;
  toggleMic(): Promise<void>;
  toggleDeafen(): Promise<void>;
}

/** The command-channel listener that runs beside the main voice. */
export interface SignedInSideVoice {
  /** The command channel being listened to, or null. */
  commandChannelId: string | null;
  listenCommand(channel: Channel): void;
  relocateCommand(): void;
  stop(): Promise<void>;
  audioRef: { current: HTMLElement | null };
  /** Identities speaking in the command room. */
  commandSpeakers?: ReadonlySet<string>;
  /** Whom the whisper key talks to, and changing it. */
  whisperTarget: SideWhisperTarget | null;
  setWhisperTarget(target: SideWhisperTarget | null): void;
  /** The key bound to a side action, as the user reads it. */
  keyHint(action: "command" | "whisper"): string | null;
  /** The command channel listened to, its room's state and whether one may talk there. */
  commandChannel: { id: string; name: string } | null;
  commandState: "idle" | "connecting" | "connected";
  commandCanSpeak: boolean;
  stopCommand(): Promise<void>;
  /** Whisperers heard in the command room that the main room does not list. */
  whispers: readonly SideWhisperer[];
  /** The side key held now. */
  talking: "command" | "whisper" | null;
}

export interface SideWhisperTarget {
  kind: "channel" | "role";
  id: string;
  name: string;
}

export interface SideWhisperer {
  identity: string;
  name: string;
  speaking: boolean;
}

/** A voice channel named by an event, a stored record or an offer. */
export interface ChannelRef {
  id: string;
  community_id: string;
  name: string;
}

/** The voice queue as far as joins and the channel-full offer need it. */
export interface SignedInQueue {
  /** The channel the user queues for, or null. */
  channelId: string | null;
  /** People ahead in that queue, while it waits. */
  ahead?: number | null;
  /** The place held: waiting, or offered until a moment (Unix ms). */
  state: {
    channel: ChannelRef;
    status: "waiting" | "offer";
    ahead: number;
    until: number;
  } | null;
  join(channel: ChannelRef): void;
  leave(): void;
  take(): void;
  entered(channelId: string): void;
}

export interface RejoinRecord {
  userId: string;
  communityId: string;
  channelId: string;
  channelName: string;
  at: number;
}

export interface RejoinStore {
  load(userId: string): RejoinRecord | null;
  save(info: Omit<RejoinRecord, "at">): void;
  clear(): void;
}

export interface SideVoiceArgs<V> {
  api: ApiClient;
  voice: V;
  communityId: string | null;
}

export interface QueueArgs {
  api: ApiClient;
  userId: string;
  subscribe: RealtimeState["subscribe"];
  inVoice: boolean;
  enter: (ref: ChannelRef) => void;
  quiet: boolean;
}

/** Everything the signed-in view (the workspace) is handed. */
export interface SignedInViewProps<V extends SignedInVoice> {
  api: ApiClient;
  me: Me;
  ws: RealtimeState;
  voice: V;
  side: SignedInSideVoice | null;
  voiceChannel: Channel | null;
  onJoinVoice: (channel: Channel) => void;
  onLeaveVoice: () => void;
  onLogout: () => void;
  onMe: (value: MeUpdate) => void;
  notice: string | null;
  onDismissNotice: () => void;
  overlayOpen: boolean;
  onToggleOverlay: (show: boolean) => void;
  onBeforeUpdate: () => Promise<void>;
  onUpdateFailed: () => void;
  rejoinChannelName: string | null;
  rejoinViaLink: boolean;
  onRejoin: () => void;
  onDismissRejoin: () => void;
  profileHandle: string | null;
  onProfileHandled: () => void;
  searchOpen: boolean;
  onSearchClose: () => void;
  queue: SignedInQueue | null;
}

/**
 * The feature hooks and the view of a signed-in page. Side voice, queue and the invite cue
 * are optional until those features exist; without a queue a full channel offers no queueing.
 */
export interface SignedInFeatures<V extends SignedInVoice> {
  useVoiceEngine: () => V;
  useSideVoice?: (args: SideVoiceArgs<V>) => SignedInSideVoice;
  useVoiceQueue?: (args: QueueArgs) => SignedInQueue;
  /** The hotkey actions: global hotkeys and window keys driving the engine. */
  useVoiceHotkeys?: (voice: V) => void;
  playInviteCue?: () => void;
  /** The channel left for an update restart, kept by the voice settings. */
  rejoinStore?: RejoinStore;
  View: ComponentType<SignedInViewProps<V>>;
  /**
   * The view shows the search palette while `searchOpen` says so. Until a view that does is
   * handed in, neither the title bar's search nor Ctrl+K is offered.
   */
  searchPalette?: boolean;
}
