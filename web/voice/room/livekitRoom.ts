import {
  ConnectionQuality,
  LocalAudioTrack,
  Room,
  RoomEvent,
  Track,
  createLocalAudioTrack,
  RemoteAudioTrack as LiveKitRemoteAudio,
  type LocalParticipant,
  type Participant,
  type RemoteParticipant,
  type RemoteTrack,
  type TrackProcessor,
} from "livekit-client";
import { connectFailure, publishFailure } from "./livekitFailures";
import { holdAudioContext } from "../mic/sharedAudioContext";
import type { CaptureOptions, PublishOptions } from "../settings/roomOptions";
import type {
  ConnectionQualityText,
  CreateVoiceRoom,
  ListDevices,
  LocalMicTrack,
  LocalPerson,
  PrepareMic,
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

type AudioProcessor = TrackProcessor<Track.Kind.Audio>;

function qualityText(quality: ConnectionQuality): ConnectionQualityText {
  return quality as ConnectionQualityText;
}

function wrapMic(track: LocalAudioTrack): LocalMicTrack {
  return {
    get mediaStreamTrack() {
      return track.mediaStreamTrack;
    },
    get isMuted() {
      return track.isMuted;
    },
    processor: () => track.getProcessor() as TrackProcessorLike | undefined,
    setProcessor: (processor) =>
      track.setProcessor(processor as unknown as AudioProcessor),
    stopProcessor: () => track.stopProcessor(),
    sourceSettings: () => track.getSourceTrackSettings(),
    statsReport: () => track.getRTCStatsReport(),
  };
}

// Side tracks keep their library track out of sight; publishing finds it again here.
const sideTracks = new WeakMap<SideMicTrack, LocalAudioTrack>();

function wrapSideMic(track: LocalAudioTrack): SideMicTrack {
  const wrapper: SideMicTrack = {
    ...wrapMic(track),
    get mediaStreamTrack() {
      return track.mediaStreamTrack;
    },
    get isMuted() {
      return track.isMuted;
    },
    mute: async () => {
      await track.mute();
    },
    unmute: async () => {
      await track.unmute();
    },
    stop: () => track.stop(),
    setAudioContext: (context) => track.setAudioContext(context),
  };
  sideTracks.set(wrapper, track);
  return wrapper;
}

// One wrapper per library track, so the engine can key its maps by the wrapper.
const remoteWrappers = new WeakMap<RemoteTrack, RemoteAudioTrack>();

export function wrapRemoteAudio(track: LiveKitRemoteAudio): RemoteAudioTrack {
  let wrapper = remoteWrappers.get(track);
  if (!wrapper) {
    // The library detaches a track itself when its subscription ends, before it tells the
    // room, so its own detach then answers nothing: the elements it attached are kept here,
    // or they would stay in the page, one for every person who ever left.
    const attached = new Set<HTMLMediaElement>();
    wrapper = {
      get mediaStreamTrack() {
        return track.mediaStreamTrack;
      },
      attach: () => {
        const element = track.attach();
        attached.add(element);
        return element;
      },
      detach: () => {
        track.detach();
        const elements = [...attached];
        attached.clear();
        return elements;
      },
      // Marked experimental in the library; it is the one plug-in point for remote audio.
      setPlugins: (nodes) => track.setWebAudioPlugins(nodes),
      statsReport: () => track.getRTCStatsReport(),
    };
    remoteWrappers.set(track, wrapper);
  }
  return wrapper;
}

// What every participant shows, read live from the library's object.
class PersonView {
  constructor(protected readonly participant: Participant) {}
  get identity() {
    return this.participant.identity;
  }
  get name() {
    return this.participant.name ?? "";
  }
  get quality() {
    return qualityText(this.participant.connectionQuality);
  }
  get isSpeaking() {
    return this.participant.isSpeaking;
  }
  get micEnabled() {
    return this.participant.isMicrophoneEnabled;
  }
}

class RemoteView extends PersonView implements RemotePerson {
  constructor(private readonly remote: RemoteParticipant) {
    super(remote);
  }
  get attributes() {
    return this.remote.attributes;
  }
  audio() {
    return [...this.remote.audioTrackPublications.values()].map(
      (publication) => ({
        subscribed: publication.isSubscribed,
        muted: publication.isMuted,
        source: publication.source,
        track:
          publication.track instanceof LiveKitRemoteAudio
            ? wrapRemoteAudio(publication.track)
            : undefined,
      }),
    );
  }
  setVolume(volume: number) {
    this.remote.setVolume(volume);
  }
}

const wrapRemote = (participant: RemoteParticipant) =>
  new RemoteView(participant);

function micOf(participant: LocalParticipant): LocalAudioTrack | undefined {
  const track = participant.getTrackPublication(Track.Source.Microphone)?.track;
  return track instanceof LocalAudioTrack ? track : undefined;
}

class LocalView extends PersonView implements LocalPerson {
  constructor(private readonly self: LocalParticipant) {
    super(self);
  }
  get canPublish() {
    return this.self.permissions?.canPublish;
  }
  /** A new microphone track being readied; later switches wait for it to settle. */
  private readying: Promise<void> | null = null;

  async setMicEnabled(on: boolean, prepare?: PrepareMic) {
    try {
      // A switch made while a new track is readied waits for it: a release then mutes what is
      // sent. With nothing being readied there is no wait, so a switch-on claims the new
      // track before any later call runs.
      if (this.readying) await this.readying.catch(() => {});
      if (on && prepare && !micOf(this.self)) {
        this.readying = this.publishPrepared(prepare);
        try {
          await this.readying;
        } finally {
          this.readying = null;
        }
      } else await this.self.setMicrophoneEnabled(on);
    } catch (error) {
      throw publishFailure(error);
    }
  }

  /** As the library's own first switch-on, with the track readied before it is published. */
  private async publishPrepared(prepare: PrepareMic) {
    const [track] = await this.self.createTracks({ audio: true });
    try {
      if (!(track instanceof LocalAudioTrack))
        throw new Error("the microphone gave no audio track");
      await prepare(wrapMic(track));
      await this.self.publishTrack(track);
    } catch (error) {
      track?.stop();
      throw error;
    }
  }
  micTrack() {
    const track = micOf(this.self);
    return track ? wrapMic(track) : undefined;
  }
  async unpublishMic() {
    const track = micOf(this.self);
    if (track) await this.self.unpublishTrack(track, true);
  }
  setAttributes(attributes: Record<string, string>) {
    return this.self.setAttributes(attributes);
  }
  setSubscriptionPermissions(allowAll: boolean, only: readonly string[] = []) {
    this.self.setTrackSubscriptionPermissions(
      allowAll,
      only.map((participantIdentity) => ({
        participantIdentity,
        allowAll: true,
      })),
    );
  }
  async publishMic(track: SideMicTrack, publish: PublishOptions) {
    const own = sideTracks.get(track);
    if (!own) throw new Error("not a side track of this client");
    await this.self.publishTrack(own, {
      ...publish,
      source: Track.Source.Microphone,
    });
  }
  async unpublish(track: SideMicTrack) {
    const own = sideTracks.get(track);
    if (own) await this.self.unpublishTrack(own, false);
  }
}

class LiveKitVoiceRoom implements VoiceRoom {
  private readonly room: Room;
  readonly local: LocalPerson;
  /** Lets the page's shared audio context go: once left or dropped for good. */
  private readonly releaseAudio: () => void;

  constructor(options: VoiceRoomOptions) {
    this.releaseAudio = holdAudioContext(options.audioContext);
    this.room = new Room({
      audioCaptureDefaults: options.capture
        ? { ...options.capture }
        : undefined,
      publishDefaults: options.publish ? { ...options.publish } : undefined,
      webAudioMix: options.audioContext
        ? { audioContext: options.audioContext }
        : true,
      reconnectPolicy: {
        nextRetryDelayInMs: ({ retryCount }) => {
          const delay = options.reconnectPolicy(retryCount);
          return delay === "stop" ? null : delay;
        },
      },
    });
    this.local = new LocalView(this.room.localParticipant);
    this.room.on(RoomEvent.Disconnected, this.releaseAudio);
  }

  get name() {
    return this.room.name;
  }

  get state() {
    return this.room.state as RoomConnectionState;
  }

  remotes() {
    return [...this.room.remoteParticipants.values()].map(wrapRemote);
  }

  on<E extends keyof VoiceRoomEvents>(event: E, handler: VoiceRoomEvents[E]) {
    const room = this.room;
    const call = handler as (...args: unknown[]) => void;
    const audioOnly =
      (fn: (track: RemoteAudioTrack, person: RemotePerson) => void) =>
      (
        track: RemoteTrack,
        _publication: unknown,
        participant: RemoteParticipant,
      ) => {
        if (track instanceof LiveKitRemoteAudio)
          fn(wrapRemoteAudio(track), wrapRemote(participant));
      };
    switch (event) {
      case "trackSubscribed":
        room.on(RoomEvent.TrackSubscribed, audioOnly(call));
        break;
      case "trackUnsubscribed":
        room.on(RoomEvent.TrackUnsubscribed, audioOnly(call));
        break;
      case "participantConnected":
        room.on(RoomEvent.ParticipantConnected, (p) => call(wrapRemote(p)));
        break;
      case "participantDisconnected":
        room.on(RoomEvent.ParticipantDisconnected, (p) => call(wrapRemote(p)));
        break;
      case "changed":
        for (const kind of [
          RoomEvent.ActiveSpeakersChanged,
          RoomEvent.TrackMuted,
          RoomEvent.TrackUnmuted,
          RoomEvent.ConnectionQualityChanged,
          RoomEvent.ParticipantAttributesChanged,
        ])
          room.on(kind, () => call());
        break;
      case "localMicPublished":
        room.on(RoomEvent.LocalTrackPublished, (publication) => {
          if (publication.source === Track.Source.Microphone) call();
        });
        break;
      case "connectionStateChanged":
        room.on(RoomEvent.ConnectionStateChanged, (state) => call(state));
        break;
      case "signalReconnecting":
        room.on(RoomEvent.SignalReconnecting, () => call());
        break;
      case "reconnecting":
        room.on(RoomEvent.Reconnecting, () => call());
        break;
      case "reconnected":
        room.on(RoomEvent.Reconnected, () => call());
        break;
      case "mediaDevicesChanged":
        room.on(RoomEvent.MediaDevicesChanged, () => call());
        break;
      case "mediaDevicesError":
        room.on(RoomEvent.MediaDevicesError, (error) => call(error));
        break;
      case "localPermissionsChanged":
        room.on(
          RoomEvent.ParticipantPermissionsChanged,
          (_previous, participant) => {
            if (participant === room.localParticipant) call();
          },
        );
        break;
      case "disconnected":
        room.on(RoomEvent.Disconnected, (reason) => call(reason));
        break;
    }
  }

  async connect(url: string, token: string, options?: VoiceConnectOptions) {
    const engine = this.room.engine;
    try {
      await this.room.connect(url, token, { autoSubscribe: true, ...options });
    } catch (error) {
      // The join's offer goes out with the join request, so its peer connection exists
      // before the server answers; the library closes an engine only once it has joined,
      // and a join the server refused or never answered leaves that connection open, kept
      // by the browser with its channels, the engine and the audio context behind them, as
      // does the engine's timer that tunes those channels.
      if (engine?.isClosed) {
        engine.cleanupLossyDataStats();
        await engine.cleanupPeerConnections().catch(() => {});
      }
      throw connectFailure(error);
    }
  }

  async disconnect() {
    try {
      await this.room.disconnect();
    } finally {
      this.releaseAudio();
    }
  }

  async startAudio() {
    await this.room.startAudio();
  }

  setCaptureDefaults(capture: CaptureOptions) {
    this.room.options.audioCaptureDefaults = { ...capture };
  }

  mergePublishDefaults(publish: PublishOptions) {
    this.room.options.publishDefaults = {
      ...this.room.options.publishDefaults,
      ...publish,
    };
  }

  activeDevice(kind: "audioinput" | "audiooutput") {
    return this.room.getActiveDevice(kind);
  }

  async switchActiveDevice(kind: "audioinput", deviceId: string) {
    await this.room.switchActiveDevice(kind, deviceId);
  }

  async createMicTrack(capture: CaptureOptions) {
    return wrapSideMic(await createLocalAudioTrack({ ...capture }));
  }

  async peerStats() {
    // The transports are internal to the library; reading them stays here.
    const manager = this.room.engine.pcManager;
    const reports = [
      manager?.publisher.getStats(),
      manager?.subscriber?.getStats(),
    ];
    const settled = await Promise.all(
      reports.map((report) => report?.catch(() => undefined)),
    );
    return settled.filter(
      (report): report is RTCStatsReport => report !== undefined,
    );
  }
}

export const createLiveKitRoom: CreateVoiceRoom = (options) =>
  new LiveKitVoiceRoom(options);

export const listLiveKitDevices: ListDevices = (kind, askPermission) =>
  Room.getLocalDevices(kind, askPermission);
