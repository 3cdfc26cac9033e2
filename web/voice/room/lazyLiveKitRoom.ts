import type { CaptureOptions, PublishOptions } from "../settings/roomOptions";
import { holdAudioContext } from "../mic/sharedAudioContext";
import type {
  CreateVoiceRoom,
  ListDevices,
  LocalPerson,
  PrepareMic,
  RoomConnectionState,
  SideMicTrack,
  VoiceConnectOptions,
  VoiceRoom,
  VoiceRoomEvents,
  VoiceRoomOptions,
} from "./voiceRoom";

// The media library is the largest part of the client: it is fetched when the first room is
// made (or devices are listed), not with the page, so a user who never joins voice never
// pays for it.

type Adapter = typeof import("./livekitRoom");

export const VOICE_LOAD_FAILED_TEXT =
  "Не удалось загрузить голосовой модуль. Проверьте соединение и обновите страницу.";

let adapter: Adapter | null = null;
let loading: Promise<Adapter> | null = null;

function loadAdapter(): Promise<Adapter> {
  loading ??= import("./livekitRoom").then(
    (loaded) => (adapter = loaded),
    () => {
      // A later join tries the download again.
      loading = null;
      throw new Error(VOICE_LOAD_FAILED_TEXT);
    },
  );
  return loading;
}

type Handler = [keyof VoiceRoomEvents, VoiceRoomEvents[keyof VoiceRoomEvents]];

/** Our side in a room still waiting for the library: nobody yet, acting once it exists. */
class WaitingLocal implements LocalPerson {
  constructor(private readonly room: () => Promise<VoiceRoom>) {}
  readonly identity = "";
  readonly name = "";
  readonly quality = "unknown" as const;
  readonly isSpeaking = false;
  readonly micEnabled = false;
  readonly canPublish = undefined;
  async setMicEnabled(on: boolean, prepare?: PrepareMic) {
    await (await this.room()).local.setMicEnabled(on, prepare);
  }
  micTrack() {
    return undefined;
  }
  async unpublishMic() {}
  async setAttributes(attributes: Record<string, string>) {
    await (await this.room()).local.setAttributes(attributes);
  }
  setSubscriptionPermissions(allowAll: boolean, only?: readonly string[]) {
    void this.room().then(
      (room) => room.local.setSubscriptionPermissions(allowAll, only),
      () => {},
    );
  }
  async publishMic(track: SideMicTrack, publish: PublishOptions) {
    await (await this.room()).local.publishMic(track, publish);
  }
  async unpublish() {}
}

/**
 * A room made before the library arrived. It keeps the handlers and defaults it is given,
 * builds the real room when the library is there and from then on hands every call to it.
 */
export class PendingRoom implements VoiceRoom {
  private real: VoiceRoom | null = null;
  private making: Promise<VoiceRoom> | null = null;
  private readonly handlers: Handler[] = [];
  private waitingState: RoomConnectionState = "disconnected";
  private closed = false;
  private readonly waitingLocal = new WaitingLocal(() => this.made());
  /** The shared audio context stays while the library downloads; the real room holds it then. */
  private readonly releaseAudio: () => void;

  constructor(
    private options: VoiceRoomOptions,
    private readonly load: () => Promise<Adapter> = loadAdapter,
  ) {
    this.releaseAudio = holdAudioContext(options.audioContext);
  }

  private made(): Promise<VoiceRoom> {
    this.making ??= this.load()
      .then((loaded) => {
        const room = loaded.createLiveKitRoom(this.options);
        for (const [event, handler] of this.handlers) room.on(event, handler);
        this.real = room;
        return room;
      })
      .finally(this.releaseAudio);
    return this.making;
  }

  get name() {
    return this.real?.name ?? "";
  }

  get state() {
    return this.real?.state ?? this.waitingState;
  }

  get local() {
    return this.real?.local ?? this.waitingLocal;
  }

  remotes() {
    return this.real?.remotes() ?? [];
  }

  on<E extends keyof VoiceRoomEvents>(event: E, handler: VoiceRoomEvents[E]) {
    if (this.real) this.real.on(event, handler);
    else this.handlers.push([event, handler]);
  }

  async connect(url: string, token: string, options?: VoiceConnectOptions) {
    this.waitingState = "connecting";
    try {
      const room = await this.made();
      if (this.closed) throw new Error("left before the room was ready");
      await room.connect(url, token, options);
    } finally {
      this.waitingState = "disconnected";
    }
  }

  async disconnect() {
    this.closed = true;
    this.releaseAudio();
    await this.real?.disconnect();
  }

  async startAudio() {
    await (await this.made()).startAudio();
  }

  setCaptureDefaults(capture: CaptureOptions) {
    if (this.real) this.real.setCaptureDefaults(capture);
    else this.options = { ...this.options, capture: { ...capture } };
  }

  mergePublishDefaults(publish: PublishOptions) {
    if (this.real) this.real.mergePublishDefaults(publish);
    else
      this.options = {
        ...this.options,
        publish: { ...this.options.publish, ...publish },
      };
  }

  activeDevice(kind: "audioinput" | "audiooutput") {
    return this.real?.activeDevice(kind);
  }

  async switchActiveDevice(kind: "audioinput", deviceId: string) {
    await (await this.made()).switchActiveDevice(kind, deviceId);
  }

  async peerStats() {
    return (await this.real?.peerStats()) ?? [];
  }

  async createMicTrack(capture: CaptureOptions) {
    return (await this.made()).createMicTrack(capture);
  }
}

export const createLazyLiveKitRoom: CreateVoiceRoom = (options) =>
  adapter ? adapter.createLiveKitRoom(options) : new PendingRoom(options);

export const listLazyLiveKitDevices: ListDevices = async (
  kind,
  askPermission,
) => (await loadAdapter()).listLiveKitDevices(kind, askPermission);
