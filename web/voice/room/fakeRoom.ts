import type { CaptureOptions, PublishOptions } from "../settings/roomOptions";
import { holdAudioContext } from "../mic/sharedAudioContext";
import type {
  ConnectionQualityText,
  CreateVoiceRoom,
  ListDevices,
  LocalMicTrack,
  LocalPerson,
  PrepareMic,
  RemoteAudioPublication,
  RemoteAudioTrack,
  RemotePerson,
  RoomConnectionState,
  SideMicTrack,
  TrackProcessorLike,
  VoiceConnectOptions,
  VoiceRoom,
  VoiceRoomEvents,
  VoiceRoomOptions,
} from "./voiceRoom";

// A room without a media server, for tests and the browser harness: it connects at once
// (or fails as told), and the test plays the server's part through its methods.

const CLIENT_INITIATED = 1;

function fakeMediaTrack(label: string): MediaStreamTrack {
  return {
    kind: "audio",
    label,
    enabled: true,
    stop() {},
  } as unknown as MediaStreamTrack;
}

/** What the media client calls on a processor, when the processor has it. */
interface ProcessorLifecycle {
  init?(options: { track: MediaStreamTrack }): Promise<void>;
  destroy?(): Promise<void>;
}

class FakeMicTrack implements LocalMicTrack {
  isMuted = false;
  current: TrackProcessorLike | undefined;
  /** `captured`: the track comes from the hub's capture; a stand-in has nothing to process. */
  constructor(
    readonly mediaStreamTrack: MediaStreamTrack,
    private readonly captured: boolean,
  ) {}
  processor() {
    return this.current;
  }
  /** As the media client does: a processor whose start fails is not installed. */
  async setProcessor(processor: TrackProcessorLike) {
    await this.stopProcessor();
    if (this.captured)
      await (processor as ProcessorLifecycle).init?.({
        track: this.mediaStreamTrack,
      });
    this.current = processor;
  }
  async stopProcessor() {
    const current = this.current as ProcessorLifecycle | undefined;
    this.current = undefined;
    await current?.destroy?.();
  }
  async stop() {
    await this.stopProcessor();
    this.mediaStreamTrack.stop();
  }
  sourceSettings(): MediaTrackSettings {
    return { deviceId: "default", sampleRate: 48000 };
  }
  /** What the statistics read; a test sets it. */
  report: RTCStatsReport | undefined = undefined;
  async statsReport() {
    return this.report;
  }
}

export class FakeRemoteAudio implements RemoteAudioTrack {
  readonly mediaStreamTrack = fakeMediaTrack("remote");
  readonly elements: HTMLMediaElement[] = [];
  plugins: AudioNode[] = [];
  attach() {
    const element = document.createElement("audio");
    this.elements.push(element);
    return element;
  }
  detach() {
    return this.elements.splice(0);
  }
  setPlugins(nodes: AudioNode[]) {
    this.plugins = nodes;
  }
  report: RTCStatsReport | undefined = undefined;
  async statsReport() {
    return this.report;
  }
}

export class FakeRemote implements RemotePerson {
  attributes: Record<string, string> = {};
  quality: ConnectionQualityText = "excellent";
  isSpeaking = false;
  micEnabled = true;
  volume = 1;
  readonly publications: RemoteAudioPublication[] = [];

  constructor(
    readonly identity: string,
    readonly name: string,
  ) {}

  audio() {
    return this.publications;
  }
  setVolume(volume: number) {
    this.volume = volume;
  }
}

class FakeLocal implements LocalPerson {
  identity = "";
  name = "";
  quality: ConnectionQualityText = "excellent";
  isSpeaking = false;
  canPublish: boolean | undefined = undefined;
  attributes: Record<string, string> = {};
  mic: FakeMicTrack | undefined;
  allowAll = true;

  constructor(private readonly room: FakeRoom) {}

  get micEnabled() {
    return this.mic !== undefined && !this.mic.isMuted;
  }

  /** As the media client's adapter: switches wait for a track being readied. */
  private readying: Promise<void> | null = null;

  async setMicEnabled(on: boolean, prepare?: PrepareMic) {
    if (this.room.micFailure) throw this.room.micFailure;
    if (this.readying) await this.readying.catch(() => {});
    if (!on) {
      if (this.mic) this.mic.isMuted = true;
      return;
    }
    if (this.mic) {
      this.mic.isMuted = false;
      return;
    }
    this.readying = this.publishPrepared(prepare);
    try {
      await this.readying;
    } finally {
      this.readying = null;
    }
  }
  private async publishPrepared(prepare: PrepareMic | undefined) {
    const capture = this.room.captureSource();
    const track = capture
      ? new FakeMicTrack(await capture(), true)
      : new FakeMicTrack(fakeMediaTrack("Микрофон"), false);
    try {
      await prepare?.(track);
    } catch (error) {
      await track.stop();
      throw error;
    }
    this.mic = track;
    this.room.emit("localMicPublished");
  }
  micTrack() {
    return this.mic;
  }
  async unpublishMic() {
    const mic = this.mic;
    this.mic = undefined;
    await mic?.stop();
  }
  async setAttributes(attributes: Record<string, string>) {
    this.attributes = { ...this.attributes, ...attributes };
    this.room.emit("changed");
  }
  /** Who may hear our tracks besides everyone-or-nobody. */
  allowed: readonly string[] = [];
  /** Tracks made apart and published by hand, with their publish options. */
  readonly published = new Map<FakeSideTrack, PublishOptions>();
  setSubscriptionPermissions(allowAll: boolean, only: readonly string[] = []) {
    this.allowAll = allowAll;
    this.allowed = [...only];
  }
  async publishMic(track: SideMicTrack, publish: PublishOptions) {
    if (this.room.publishFailure) throw this.room.publishFailure;
    this.published.set(track as FakeSideTrack, publish);
  }
  async unpublish(track: SideMicTrack) {
    this.published.delete(track as FakeSideTrack);
  }
}

/** A side track: muted and unmuted by hand, stopped when dropped. */
export class FakeSideTrack extends FakeMicTrack implements SideMicTrack {
  stopped = false;
  context: AudioContext | null = null;
  constructor(readonly capture: CaptureOptions) {
    super(fakeMediaTrack("Микрофон"), false);
  }
  async mute() {
    this.isMuted = true;
  }
  async unmute() {
    this.isMuted = false;
  }
  async stop() {
    this.stopped = true;
    await super.stop();
  }
  setAudioContext(context: AudioContext) {
    this.context = context;
  }
}

type Handlers = { [E in keyof VoiceRoomEvents]: VoiceRoomEvents[E][] };

export class FakeRoom implements VoiceRoom {
  name = "";
  state: RoomConnectionState = "disconnected";
  readonly local = new FakeLocal(this);
  readonly people = new Map<string, FakeRemote>();
  url = "";
  connectOptions: VoiceConnectOptions | undefined;
  capture: CaptureOptions | undefined;
  publish: PublishOptions | undefined;
  activeInput: string | undefined = "default";
  /** Set by a test to make the next microphone switch fail. */
  micFailure: Error | null = null;
  /** Set by a test to make publishing side tracks fail. */
  publishFailure: Error | null = null;
  /** Side tracks made in this room. */
  readonly sideTracks: FakeSideTrack[] = [];
  private readonly handlers: Partial<Handlers> = {};

  constructor(
    readonly options: VoiceRoomOptions,
    private readonly hub: FakeRoomHub,
  ) {
    this.capture = options.capture && { ...options.capture };
    this.publish = options.publish && { ...options.publish };
    // As the library's room does: the shared audio context is kept until the room ends.
    this.on("disconnected", holdAudioContext(options.audioContext));
  }

  on<E extends keyof VoiceRoomEvents>(event: E, handler: VoiceRoomEvents[E]) {
    const list = (this.handlers[event] ?? []) as VoiceRoomEvents[E][];
    list.push(handler);
    (this.handlers as Record<string, unknown>)[event] = list;
  }

  emit<E extends keyof VoiceRoomEvents>(
    event: E,
    ...args: Parameters<VoiceRoomEvents[E]>
  ) {
    for (const handler of this.handlers[event] ?? [])
      (handler as (...a: unknown[]) => void)(...args);
  }

  remotes() {
    return [...this.people.values()];
  }

  private setState(state: RoomConnectionState) {
    this.state = state;
    this.emit("connectionStateChanged", state);
  }

  async connect(url: string, token: string, options?: VoiceConnectOptions) {
    this.url = url;
    this.connectOptions = options;
    this.setState("connecting");
    const failure = this.hub.connectFailure(url, token);
    if (failure) {
      // As the media library does: a failed connect is first reported as a drop.
      this.setState("disconnected");
      this.emit("disconnected", CLIENT_INITIATED);
      throw failure;
    }
    this.name = url.split("/").pop() ?? "";
    this.local.identity = this.hub.identity;
    this.local.name = this.hub.displayName;
    for (const [identity, name] of this.hub.present)
      this.people.set(identity, new FakeRemote(identity, name));
    this.setState("connected");
  }

  async disconnect() {
    if (this.state === "disconnected") return;
    // Leaving unpublishes: the captured microphone and its processor end with the room.
    await this.local.unpublishMic();
    this.setState("disconnected");
    this.emit("disconnected", CLIENT_INITIATED);
  }

  async startAudio() {}

  captureSource() {
    return this.hub.capture;
  }

  setCaptureDefaults(capture: CaptureOptions) {
    this.capture = { ...capture };
  }

  mergePublishDefaults(publish: PublishOptions) {
    this.publish = { ...this.publish, ...publish };
  }

  async createMicTrack(capture: CaptureOptions) {
    const track = new FakeSideTrack(capture);
    this.sideTracks.push(track);
    return track;
  }

  activeDevice(kind: "audioinput" | "audiooutput") {
    return kind === "audioinput" ? this.activeInput : "default";
  }

  async switchActiveDevice(_kind: "audioinput", deviceId: string) {
    this.activeInput = deviceId;
  }

  /** The peer connections' statistics, sending then receiving; a test sets them. */
  peerReports: RTCStatsReport[] = [];
  async peerStats() {
    return this.peerReports;
  }

  // The server's side, played by the test.

  join(identity: string, name = identity, withVoice = true): FakeRemote {
    const person = new FakeRemote(identity, name);
    this.people.set(identity, person);
    this.emit("participantConnected", person);
    if (withVoice) this.subscribe(person);
    return person;
  }

  subscribe(person: FakeRemote): FakeRemoteAudio {
    const track = new FakeRemoteAudio();
    person.publications.push({
      subscribed: true,
      muted: false,
      source: "microphone",
      track,
    });
    this.emit("trackSubscribed", track, person);
    return track;
  }

  leave(identity: string) {
    const person = this.people.get(identity);
    if (!person) return;
    this.people.delete(identity);
    for (const publication of person.publications)
      if (publication.track)
        this.emit("trackUnsubscribed", publication.track, person);
    this.emit("participantDisconnected", person);
  }

  setCanPublish(canPublish: boolean) {
    this.local.canPublish = canPublish;
    if (!canPublish && this.local.mic) this.local.mic.isMuted = true;
    this.emit("localPermissionsChanged");
  }

  /** The client starts its own reconnect attempts. */
  startReconnecting() {
    this.setState("reconnecting");
    this.emit("reconnecting");
  }

  finishReconnecting() {
    this.setState("connected");
    this.emit("reconnected");
  }

  /** The connection ends from the server's side or the network. */
  drop(reason: number) {
    this.setState("disconnected");
    this.emit("disconnected", reason);
  }
}

/** Creates fake rooms and decides which media servers answer. */
export class FakeRoomHub {
  readonly rooms: FakeRoom[] = [];
  /** Media-server addresses that refuse connections. */
  readonly down = new Set<string>();
  /** Participants already in every room at join: identity → name. */
  readonly present = new Map<string, string>();
  identity = "me";
  displayName = "Я";
  /**
   * Where a published microphone's samples come from; its processor is then started as the
   * media client starts it. None gives a silent stand-in whose processor is only installed.
   */
  capture: (() => Promise<MediaStreamTrack>) | null = null;
  devices: MediaDeviceInfo[] = [
    {
      deviceId: "default",
      kind: "audioinput",
      label: "По умолчанию",
      groupId: "",
    } as MediaDeviceInfo,
  ];

  readonly create: CreateVoiceRoom = (options) => {
    const room = new FakeRoom(options, this);
    this.rooms.push(room);
    return room;
  };

  readonly listDevices: ListDevices = async (kind) =>
    this.devices.filter((device) => device.kind === kind);

  get last(): FakeRoom {
    const room = this.rooms.at(-1);
    if (!room) throw new Error("no room yet");
    return room;
  }

  connectFailure(url: string, _token: string): Error | null {
    return this.down.has(url)
      ? new Error("could not establish signal connection")
      : null;
  }
}
