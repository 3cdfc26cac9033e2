import type { CaptureOptions, PublishOptions } from "../settings/roomOptions";

// What the voice engine needs of a media-server room, and nothing more. The engine and its
// tests speak only this; the library behind it stays inside the adapter.

export type RoomConnectionState =
  | "disconnected"
  | "connecting"
  | "connected"
  | "reconnecting"
  | "signalReconnecting";

export type ConnectionQualityText =
  "excellent" | "good" | "poor" | "lost" | "unknown";

/** Retry count → delay in ms, or "stop" to give up and report a disconnect. */
export type ReconnectPolicy = (retryCount: number) => number | "stop";

export interface VoiceRoomOptions {
  /** Defaults of the room's own microphone; side rooms publish tracks made apart instead. */
  capture?: CaptureOptions;
  publish?: PublishOptions;
  /** Remote audio is mixed on this context; none lets the library pick. */
  audioContext: AudioContext | null;
  reconnectPolicy: ReconnectPolicy;
}

export interface VoiceConnectOptions {
  websocketTimeout?: number;
  peerConnectionTimeout?: number;
  maxRetries?: number;
  /** Off: nothing is received unless asked for (whisper rooms). On by default. */
  autoSubscribe?: boolean;
}

/** A processor the microphone track runs its audio through before sending. */
export interface TrackProcessorLike {
  readonly name: string;
}

export interface LocalMicTrack {
  readonly mediaStreamTrack: MediaStreamTrack;
  readonly isMuted: boolean;
  processor(): TrackProcessorLike | undefined;
  setProcessor(processor: TrackProcessorLike): Promise<void>;
  stopProcessor(): Promise<void>;
  sourceSettings(): MediaTrackSettings;
  statsReport(): Promise<RTCStatsReport | undefined>;
}

/** Readies a new microphone track (its processor) while nothing of it is sent yet. */
export type PrepareMic = (track: LocalMicTrack) => Promise<void>;

/** A microphone track made apart from any room, published by hand (side rooms). */
export interface SideMicTrack extends LocalMicTrack {
  mute(): Promise<void>;
  unmute(): Promise<void>;
  stop(): void;
  /** The context its processor runs on. */
  setAudioContext(context: AudioContext): void;
}

export interface RemoteAudioTrack {
  readonly mediaStreamTrack: MediaStreamTrack;
  attach(): HTMLMediaElement;
  detach(): HTMLMediaElement[];
  /** The only web-audio processing node of this track (a leveler), or none. */
  setPlugins(nodes: AudioNode[]): void;
  statsReport(): Promise<RTCStatsReport | undefined>;
}

export interface RemoteAudioPublication {
  readonly subscribed: boolean;
  readonly muted: boolean;
  readonly source: string;
  readonly track: RemoteAudioTrack | undefined;
}

export interface RemotePerson {
  readonly identity: string;
  readonly name: string;
  readonly attributes: Readonly<Record<string, string>>;
  readonly quality: ConnectionQualityText;
  readonly isSpeaking: boolean;
  readonly micEnabled: boolean;
  audio(): RemoteAudioPublication[];
  setVolume(volume: number): void;
}

export interface LocalPerson {
  readonly identity: string;
  readonly name: string;
  readonly quality: ConnectionQualityText;
  readonly isSpeaking: boolean;
  readonly micEnabled: boolean;
  /** The server's publish permission; undefined when it said nothing. */
  readonly canPublish: boolean | undefined;
  /**
   * Publishes the microphone with the room's defaults on first use. `prepare` runs on that new
   * track before it is sent; when it rejects the track is stopped and never sent.
   */
  setMicEnabled(on: boolean, prepare?: PrepareMic): Promise<void>;
  micTrack(): LocalMicTrack | undefined;
  unpublishMic(): Promise<void>;
  setAttributes(attributes: Record<string, string>): Promise<void>;
  /** Who may subscribe to our tracks: everyone when true, else only the listed identities. */
  setSubscriptionPermissions(allowAll: boolean, only?: readonly string[]): void;
  /** Publishes a track made apart as the microphone. */
  publishMic(track: SideMicTrack, publish: PublishOptions): Promise<void>;
  unpublish(track: SideMicTrack): Promise<void>;
}

export interface VoiceRoomEvents {
  trackSubscribed: (track: RemoteAudioTrack, person: RemotePerson) => void;
  trackUnsubscribed: (track: RemoteAudioTrack, person: RemotePerson) => void;
  participantConnected: (person: RemotePerson) => void;
  participantDisconnected: (person: RemotePerson) => void;
  /** Speakers, mutes, quality and attributes changed: only a re-render is needed. */
  changed: () => void;
  localMicPublished: () => void;
  connectionStateChanged: (state: RoomConnectionState) => void;
  signalReconnecting: () => void;
  reconnecting: () => void;
  reconnected: () => void;
  mediaDevicesChanged: () => void;
  mediaDevicesError: (error: Error) => void;
  localPermissionsChanged: () => void;
  /** The protocol's disconnect reason number, when it gave one. */
  disconnected: (reason: number | undefined) => void;
}

export interface VoiceRoom {
  readonly name: string;
  readonly state: RoomConnectionState;
  readonly local: LocalPerson;
  remotes(): RemotePerson[];
  on<E extends keyof VoiceRoomEvents>(
    event: E,
    handler: VoiceRoomEvents[E],
  ): void;
  connect(
    url: string,
    token: string,
    options?: VoiceConnectOptions,
  ): Promise<void>;
  disconnect(): Promise<void>;
  startAudio(): Promise<void>;
  setCaptureDefaults(capture: CaptureOptions): void;
  mergePublishDefaults(publish: PublishOptions): void;
  /** The active device of a kind; undefined when the room reports none. */
  activeDevice(kind: "audioinput" | "audiooutput"): string | undefined;
  switchActiveDevice(kind: "audioinput", deviceId: string): Promise<void>;
  /** Statistics of every peer connection, sending then receiving. */
  peerStats(): Promise<RTCStatsReport[]>;
  /** A microphone track captured with these options, not yet published. */
  createMicTrack(capture: CaptureOptions): Promise<SideMicTrack>;
}

export type CreateVoiceRoom = (options: VoiceRoomOptions) => VoiceRoom;

/** Local devices of a kind; asks for permission first when told to. */
export type ListDevices = (
  kind: MediaDeviceKind,
  askPermission: boolean,
) => Promise<MediaDeviceInfo[]>;
