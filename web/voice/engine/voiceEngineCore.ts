import { ApiError } from "../../core/api/apiError";
import { logEvent } from "../../core/journal/journal";
import { disconnectWithin } from "../failover/disconnectWithin";
import { isFinalDisconnectReason } from "../failover/disconnectReasons";
import {
  FailoverWatchdog,
  type FailoverEnvironment,
  type FailoverTarget,
} from "../failover/failoverWatchdog";
import { RELOCATION_CONNECT_OPTIONS } from "../failover/timing";
import {
  createLazyLiveKitRoom,
  listLazyLiveKitDevices,
} from "../room/lazyLiveKitRoom";
import type {
  CreateVoiceRoom,
  ListDevices,
  ReconnectPolicy,
  RemoteAudioTrack,
  RemotePerson,
  VoiceRoom,
} from "../room/voiceRoom";
import {
  loadAudioSettings,
  saveAudioSettings,
  withNoiseLevel,
} from "../settings/audioSettings";
import type { AudioSettings } from "../settings/audioSettings";
import {
  isRetroAudioOn,
  loadInputDevice,
  loadInputMode,
  saveInputDevice,
  saveInputMode,
  setRetroAudioPref,
} from "../settings/inputPrefs";
import {
  captureOptions,
  publishOptions,
  type InputMode,
} from "../settings/roomOptions";
import { loadVolumes, saveVolumes } from "../settings/volumes";
import { playSound } from "../sounds/playSound";
import type { SoundCue } from "../sounds/soundCues";
import { disconnectReasonText } from "./disconnectReasonText";
import { micErrorText } from "./micErrorText";
import { MicHeld, MicProcessing } from "./micProcessing";
import { isMicProcessor, type CreateMicProcessor } from "./micProcessorSeam";
import {
  isWhisperer,
  participantViews,
  statsFromAttributes,
  whisperSpeakers,
} from "./participantViews";
import { voiceReconnectPolicy } from "./reconnectPolicy";
import { SilenceCheck } from "./silenceCheck";
import { VoiceHotkeys } from "../hotkeys/voiceHotkeys";
import { LevelMonitor } from "../levels/levelMonitor";
import type { VoiceConnectExtras } from "./voiceEngineTypes";
import {
  ATTR_DEAFENED,
  WHISPER_PREFIX,
  type HotkeyAction,
  type OwnStats,
  type SideAction,
  type VoiceState,
} from "./voiceState";
import {
  PROCESSING_FAILED_PREFIX,
  UNNAMED_DEVICE,
  UNREACHABLE_ONLY_YOU_TEXT,
} from "./voiceTexts";
import { StatsSampler } from "../stats/statsSampler";
import { EngineRecordings } from "./engineRecordings";
import { releaseLeveler } from "../mic/releaseLeveler";
import { SpeakingHub } from "./speakingHub";
import { FiguresHub } from "./figuresHub";

export interface VoiceEngineDeps {
  createRoom: CreateVoiceRoom;
  listDevices: ListDevices;
  /** The shared context remote voices are mixed on; none lets the room pick its own. */
  audioContext: () => AudioContext | null;
  /** The microphone processor; none sends the microphone as captured. */
  createMicProcessor: CreateMicProcessor | null;
  /** One processing node per remote voice (the leveler); none plays voices untouched. */
  createLevelerNode: ((enabled: boolean) => Promise<AudioNode | null>) | null;
  playSound: (cue: SoundCue) => void;
  log: (kind: string, data: Record<string, unknown>) => void;
  reconnectPolicy: ReconnectPolicy;
  failover?: FailoverEnvironment;
  probe?: (address: string) => Promise<boolean>;
}

export const DEFAULT_VOICE_DEPS: VoiceEngineDeps = {
  createRoom: createLazyLiveKitRoom,
  listDevices: listLazyLiveKitDevices,
  audioContext: () => null,
  createMicProcessor: null,
  createLevelerNode: null,
  playSound: (cue) => playSound(cue),
  log: logEvent,
  reconnectPolicy: voiceReconnectPolicy,
};

const errorText = (error: unknown) =>
  error instanceof Error ? error.message : String(error);

const ignore = () => {};

/** A join given up because a leave or a newer join came first. */
class JoinAbandoned extends Error {}

/**
 * The main voice room and everything around it, without React: the hook renders it and
 * tests drive it directly. `changed` asks the owner to render again.
 */
export class VoiceEngineCore {
  readonly audioContainerRef: { current: HTMLElement | null } = {
    current: null,
  };
  private readonly deps: VoiceEngineDeps;
  room: VoiceRoom | null = null;
  watchdog: FailoverWatchdog | null = null;
  private recovering = false;
  private deafened = false;
  private rememberedMic: boolean | null = null;
  private mutedByUser = false;
  private publishingMic = false;
  private leaving = false;
  /** Bumped by every join and leave: a join that is no longer the latest gives its room up. */
  private joinGeneration = 0;
  private readonly retired = new WeakSet<VoiceRoom>();
  /** Rooms whose join has not finished: a drop during it is the join's failure, not a call's. */
  private readonly joining = new WeakSet<VoiceRoom>();
  private readonly known = new Set<string>();
  private readonly volumes = loadVolumes();
  private inputMode: InputMode = loadInputMode();
  private settings: AudioSettings = loadAudioSettings();
  /** The hotkey bindings and what the keys hold; registration lives with the actions. */
  readonly hotkeys: VoiceHotkeys;
  /** Every subscribed remote track; its leveler once that has come. */
  private readonly levelers = new Map<RemoteAudioTrack, AudioNode | null>();
  private error: string | null = null;
  private inputDevices: MediaDeviceInfo[] = [];
  private shownInput: string | null = null;
  private ownStats: OwnStats = {};
  private retroAudio = isRetroAudioOn();
  readyKeyHandler: ((ready: boolean) => void) | null = null;
  sideKeyHandler: ((action: SideAction, pressed: boolean) => void) | null =
    null;
  readonly mic: MicProcessing;
  readonly levels: LevelMonitor;
  /** Who speaks: told to the tiles and rows that show it, without a render of the page. */
  readonly speaking = new SpeakingHub((identity) => this.speakingOf(identity));
  /**
   * Each participant's connection figures, told to what shows them without a render of the
   * page: the statistics every two seconds and every other client's as it publishes them.
   */
  readonly figures = new FiguresHub({
    of: (identity) => this.figuresOf(identity),
    ownIdentity: () => this.room?.local.identity || null,
  });
  private readonly silence: SilenceCheck;
  readonly stats: StatsSampler;
  readonly recordings: EngineRecordings;
  /** Asks the owner to render again. */
  private readonly changed: () => void;
  /**
   * What the room's own events and the statistics feed on screen, as one of them last had it
   * rendered; null once anything else asked for a render since.
   */
  private lastShown: string | null = null;

  constructor(deps: Partial<VoiceEngineDeps>, render: () => void) {
    const changed = () => {
      this.lastShown = null;
      render();
    };
    this.changed = changed;
    this.changedIfShown = () => {
      const shown = this.shownFacts();
      if (shown === this.lastShown) return;
      render();
      this.lastShown = shown;
    };
    this.deps = { ...DEFAULT_VOICE_DEPS, ...deps };
    this.mic = new MicProcessing(
      {
        room: () => this.room,
        settings: () => this.settings,
        inputMode: () => this.inputMode,
        showError: (text) => {
          this.error = text;
        },
        log: this.deps.log,
        changed,
        processingRecovered: () => {
          if (this.error?.startsWith(PROCESSING_FAILED_PREFIX))
            this.error = null;
        },
        holdMic: async () => {
          await this.room?.local.setMicEnabled(false).catch(ignore);
        },
        fallBackFromDeepFilter: () =>
          void this.setAudioSettings(withNoiseLevel(this.settings, "enhanced")),
      },
      this.micProcessorOnSharedContext(),
    );
    // Every change of a voice reaches the subscription below, also one the monitor's tick does
    // not sum up (a track let go while it spoke): the tick's own summary would tell the feed
    // a second time.
    this.levels = new LevelMonitor(() => {});
    // A whisperer's speaking shows in the strip the whole page renders.
    this.levels.subscribe((change) => {
      if (isWhisperer(change.identity)) changed();
      else this.speaking.changed();
    });
    this.hotkeys = new VoiceHotkeys(changed);
    this.stats = new StatsSampler({
      room: () => this.room,
      facts: () => ({
        micOn: this.shownMicEnabled(),
        ptt: this.inputMode === "ptt",
        deafened: this.deafened,
        denoiserLoad: this.mic.denoiserLoad?.load,
      }),
      setOwnStats: (stats) => {
        this.ownStats = stats;
        this.figures.changed();
        // A sample may also mark someone's link unstable, which the views show.
        this.changedIfShown();
      },
      subscribeMicLevel: (handler) => this.mic.subscribeLevel(handler),
    });
    this.recordings = new EngineRecordings({
      room: () => this.room,
      settings: () => this.settings,
      inputMode: () => this.inputMode,
      deafened: () => this.deafened,
      volumeFor: (identity) => this.volumeFor(identity),
      micSettled: () => this.mic.chain.run(async () => {}),
      levels: this.levels,
      log: this.deps.log,
      showError: (text) => {
        this.error = text;
      },
      changed,
    });
    this.recordings.setRetro(this.retroAudio);
    this.silence = new SilenceCheck({
      room: () => this.room,
      watchdog: () => this.watchdog,
      log: this.deps.log,
    });
  }

  /**
   * The microphone chain runs on the context the room plays on: one audio thread and one
   * worklet scope for the whole call, and both end with the room.
   */
  private micProcessorOnSharedContext(): CreateMicProcessor | null {
    const create = this.deps.createMicProcessor;
    if (!create) return null;
    return (options, onLevel, onLoad, onFailed) =>
      create(options, onLevel, onLoad, onFailed, this.deps.audioContext());
  }

  /**
   * The room's speaker list, mutes, link qualities and attributes, and each statistics
   * sample: rendered only when what they feed on screen moved. The media server sends its
   * active-speaker list about twice a second, and where the page measures the voices' levels
   * itself that list shows nothing; a render of the signed-in tree for it is work nobody sees.
   */
  private readonly changedIfShown: () => void;

  /** The part of the state those events can move, read without the rest of it. */
  private shownFacts() {
    const room = this.room;
    if (!room) return "";
    const facts = this.localFacts();
    return JSON.stringify([
      room.state,
      // Speaking and the figures reach what shows them through their feeds, not a render.
      participantViews(room, facts).map(
        ({ isSpeaking, stats, ...view }) => view,
      ),
      whisperSpeakers(room, facts),
      facts.micEnabled,
      this.canPublish(room),
    ]);
  }

  // Derived values.

  /** The page's own measure where it has one, else the media server's word. */
  private speakingOf(identity: string) {
    const room = this.room;
    if (!room) return false;
    const measured = this.levels.isSpeaking(identity);
    if (measured !== undefined) return measured;
    const person =
      room.local.identity === identity
        ? room.local
        : room.remotes().find((p) => p.identity === identity);
    return person?.isSpeaking ?? false;
  }

  /** The user's own statistics, or the figures another client published for its user. */
  private figuresOf(identity: string): OwnStats {
    const room = this.room;
    if (!room) return {};
    if (room.local.identity === identity) return this.ownStats;
    const person = room.remotes().find((p) => p.identity === identity);
    return person ? statsFromAttributes(person.attributes) : {};
  }

  private micWanted() {
    return this.inputMode !== "ptt" && !this.deafened && !this.mutedByUser;
  }

  private canPublish(room: VoiceRoom) {
    return room.local.canPublish !== false;
  }

  private shownMicEnabled() {
    const room = this.room;
    if (!room) return this.micWanted();
    if (this.publishingMic || room.state !== "connected")
      return this.micWanted() && this.canPublish(room);
    return room.local.micEnabled;
  }

  volumeFor = (identity: string): number => {
    const key = identity.startsWith(WHISPER_PREFIX)
      ? identity.slice(WHISPER_PREFIX.length)
      : identity;
    return this.volumes.get(key) ?? 1;
  };

  private playbackVolume(identity: string) {
    return this.deafened ? 0 : this.volumeFor(identity);
  }

  private isLive(room: VoiceRoom) {
    return this.room === room && !this.retired.has(room);
  }

  private sound(cue: SoundCue) {
    this.deps.playSound(cue);
  }

  /** What the participants' views are made of besides the room. */
  private localFacts() {
    return {
      micEnabled: this.shownMicEnabled(),
      deafened: this.deafened,
      ownStats: this.ownStats,
      speaking: (identity: string) => this.levels.isSpeaking(identity),
      volumeFor: this.volumeFor,
      unstable: this.stats.unstableFlag,
    };
  }

  state(): VoiceState {
    const room = this.room;
    if (room) this.shownInput = room.activeDevice("audioinput") ?? "";
    const facts = this.localFacts();
    let connectionState: VoiceState["connectionState"] =
      room?.state ?? "disconnected";
    // Between two moves the watchdog may hold no room at all; the call is still on. A room
    // that just dropped is the watchdog's too: its drop event follows its state change.
    const dropping =
      room?.state === "disconnected" && this.watchdog !== null && !this.leaving;
    if ((this.recovering && room?.state !== "connected") || dropping)
      connectionState = "reconnecting";
    return {
      connectionState,
      participants: room ? participantViews(room, facts) : [],
      micEnabled: facts.micEnabled,
      micWanted: this.micWanted(),
      deafened: this.deafened,
      inputMode: this.inputMode,
      pttActive: this.hotkeys.pttActive,
      pttKey: this.hotkeys.bindings.ptt,
      pttGlobal: this.inputMode === "ptt" && this.hotkeys.pttGlobal,
      hotkeys: { ...this.hotkeys.bindings },
      error: this.error,
      inputDevices: this.inputDevices,
      activeInputDevice: this.shownInput ?? loadInputDevice() ?? "default",
      audioSettings: this.settings,
      ownStats: this.ownStats,
      diagnostics: { ...this.recordings.diagnostics },
      serverMuted: room?.state === "connected" && !this.canPublish(room),
      denoiserLoad: this.mic.denoiserLoad,
      whispers: room ? whisperSpeakers(room, facts) : [],
      sideTalk: this.hotkeys.sideTalk,
      retroAudio: this.retroAudio,
    };
  }

  // Joining and leaving.

  connect = async (
    url: string,
    token: string,
    extras: VoiceConnectExtras = {},
  ) => {
    this.watchdog?.dispose();
    this.watchdog = null;
    this.recovering = false;
    this.known.clear();
    const generation = ++this.joinGeneration;
    // Never two main rooms: whatever the caller left behind ends here.
    this.endRoom();
    const stale = () => generation !== this.joinGeneration;
    const refresh = extras.refresh;
    // The watchdog takes the room over as soon as it is up: a server lost while the
    // microphone is still being published is a call to recover, not a join that failed.
    await this.openVoiceRoom(url, token, false, stale, () => {
      this.stats.start();
      if (!refresh) return;
      this.startWatchdog({ url, token, urls: extras.urls ?? [] }, refresh);
      this.silence.start();
    });
  };

  private startWatchdog(
    target: FailoverTarget,
    refresh: NonNullable<VoiceConnectExtras["refresh"]>,
  ) {
    const watchdog: FailoverWatchdog = new FailoverWatchdog(
      target,
      {
        refresh,
        relocate: (next) => this.relocateRoom(next, watchdog),
        giveUp: () => {
          if (this.watchdog !== watchdog) return;
          this.watchdog = null;
          this.recovering = false;
          // A room still retrying on its own could come back unseen, with the microphone
          // open: end it before letting go of it.
          if (this.room && this.room.state !== "connected") this.endRoom();
          this.sound("disconnected");
          this.changed();
        },
        onRecovering: (flag) => {
          if (this.watchdog !== watchdog) return;
          this.recovering = flag;
          this.changed();
        },
        onUnreachable: (address) => {
          if (this.watchdog !== watchdog) return;
          if (address !== null) this.error = UNREACHABLE_ONLY_YOU_TEXT;
          else if (this.error === UNREACHABLE_ONLY_YOU_TEXT) this.error = null;
          this.changed();
        },
        log: this.deps.log,
        probe: this.deps.probe,
      },
      this.deps.failover,
    );
    this.watchdog = watchdog;
  }

  /**
   * `stale` says the join is no longer wanted (left, replaced); it is asked after every wait,
   * and a stale join gives its room up quietly. `up` runs once the room is connected and
   * playing, before the microphone is set: from then on a drop is the call's, not the join's.
   */
  private async openVoiceRoom(
    url: string,
    token: string,
    relocation: boolean,
    stale: () => boolean,
    up: () => void = ignore,
  ) {
    if (!relocation) this.error = null;
    const capture = captureOptions(this.settings);
    const stored = loadInputDevice();
    if (stored) {
      const devices = await this.deps
        .listDevices("audioinput", false)
        .catch(() => []);
      if (stale()) return null;
      if (devices.some((device) => device.deviceId === stored))
        capture.deviceId = stored;
    }
    const room = this.deps.createRoom({
      capture,
      publish: publishOptions(this.settings),
      audioContext: this.deps.audioContext(),
      reconnectPolicy: this.deps.reconnectPolicy,
    });
    this.room = room;
    this.joining.add(room);
    this.handleRoomEvents(room, url);
    this.changed();
    this.publishingMic = true;
    try {
      await room.connect(
        url,
        token,
        relocation ? { ...RELOCATION_CONNECT_OPTIONS } : undefined,
      );
      if (stale() || this.room !== room) throw new JoinAbandoned();
      if (!relocation) this.sound("selfJoin");
      for (const person of room.remotes())
        if (!isWhisperer(person.identity)) this.known.add(person.identity);
      await room.startAudio();
      if (stale() || this.room !== room) throw new JoinAbandoned();
    } catch (error) {
      this.publishingMic = false;
      // The room is dead either way; its late events must not look like a dropped call.
      this.retired.add(room);
      const abandoned = error instanceof JoinAbandoned || stale();
      if (abandoned) this.deps.log("voice.connect.abandoned", { url });
      else {
        this.deps.log("voice.connect.error", {
          url,
          relocation,
          error: errorText(error),
        });
        if (!relocation) this.error = micErrorText(error);
      }
      if (this.room === room) this.room = null;
      await room.disconnect().catch(ignore);
      return null;
    } finally {
      this.joining.delete(room);
      this.changed();
    }
    up();
    await this.settleMic(room, stale);
    return room;
  }

  /**
   * The microphone and the device as the user left them, in a room that is up. A user who
   * cannot send can still listen: the text says why and a press tries again. A failure that
   * comes of the room being lost or given up meanwhile says nothing; the recovery, or
   * whoever gave the room up, has it in hand.
   */
  private async settleMic(room: VoiceRoom, stale: () => boolean) {
    const gone = () =>
      stale() || !this.isLive(room) || room.state !== "connected";
    try {
      await this.setMicEnabled(room, this.micWanted()).catch(
        (error: unknown) => {
          // The media server's refusal (a moderator's mute or a timeout landed during the
          // join) is said by the strip, and the microphone comes back when the right does.
          if (!(error instanceof ApiError && error.status === 403)) throw error;
        },
      );
      if (gone()) return;
      // Muted while it was being published: the user's press wins over the join.
      if (room.local.micEnabled && !this.micWanted())
        await this.setMicEnabled(room, false);
      this.publishingMic = false;
      if (this.deafened)
        room.local.setAttributes({ [ATTR_DEAFENED]: "1" }).catch(ignore);
      await this.refreshDevices();
      if (gone()) return;
      const device = loadInputDevice();
      if (
        device &&
        device !== room.activeDevice("audioinput") &&
        this.inputDevices.some((known) => known.deviceId === device)
      ) {
        await room.switchActiveDevice("audioinput", device).catch(ignore);
        await this.refreshDevices();
      }
    } catch (error) {
      if (gone())
        this.deps.log("voice.mic.abandoned", { error: errorText(error) });
      else {
        this.deps.log("voice.device.error", { error: errorText(error) });
        this.error = micErrorText(error);
      }
    } finally {
      if (this.room === room) this.publishingMic = false;
      this.changed();
    }
  }

  private async relocateRoom(
    target: FailoverTarget,
    watchdog: FailoverWatchdog,
  ) {
    if (this.watchdog !== watchdog) return false;
    const old = this.room;
    this.deps.log("voice.relocate", { room: old?.name ?? "", url: target.url });
    await this.recordings.roomEnding();
    if (old) {
      this.retired.add(old);
      await disconnectWithin(old);
      // The old room is over before the next one is made: never two rooms at once.
      if (this.room === old) this.forgetRoom();
    }
    if (this.watchdog !== watchdog) return false;
    const stale = () => this.watchdog !== watchdog;
    const room = await this.openVoiceRoom(
      target.url,
      target.token,
      true,
      stale,
      () => this.stats.start(),
    );
    // Lost again while its microphone was being set: the move did not hold.
    return room !== null && this.isLive(room) && room.state === "connected";
  }

  disconnect = async () => {
    this.joinGeneration += 1;
    this.watchdog?.dispose();
    this.watchdog = null;
    this.recovering = false;
    this.silence.stop();
    await this.recordings.roomEnding();
    const room = this.room;
    if (room) {
      if (room.state === "connected") this.sound("selfLeave");
      this.leaving = true;
      try {
        await room.disconnect();
      } catch {
        // Leaving never fails for the user.
      } finally {
        this.leaving = false;
      }
    }
    this.forgetRoom();
    this.changed();
  };

  private forgetRoom() {
    this.stats.stop();
    this.room = null;
    this.mic.forget();
    this.levels.sync(new Map());
    this.hotkeys.pttActive = false;
    this.ownStats = {};
    this.figures.forget();
    this.recordings.roomLeft();
  }

  relocateNow = () => {
    this.watchdog?.relocateNow();
  };

  /** Gives the current room up without a word: retired first, so its events change nothing. */
  private endRoom() {
    const room = this.room;
    if (!room) return;
    this.retired.add(room);
    this.forgetRoom();
    void room.disconnect().catch(ignore);
  }

  /** The end of the engine: nothing may keep running for a signed-out user. */
  end() {
    this.joinGeneration += 1;
    this.silence.stop();
    this.stats.stop();
    this.watchdog?.dispose();
    this.watchdog = null;
    this.endRoom();
    this.levels.close();
    this.recordings.end();
  }

  /** The tracks the level monitor watches, kept in step after every render. */
  syncLevels() {
    const room = this.room;
    const tracks = new Map<string, MediaStreamTrack>();
    if (room?.state === "connected") {
      const mic = room.local.micTrack();
      if (mic && !mic.isMuted) {
        const processor = mic.processor();
        const processed = isMicProcessor(processor)
          ? processor.processedTrack
          : undefined;
        tracks.set(room.local.identity, processed ?? mic.mediaStreamTrack);
      }
      for (const person of room.remotes()) {
        const heard = person
          .audio()
          .find((publication) => publication.subscribed && publication.track);
        if (heard?.track)
          tracks.set(person.identity, heard.track.mediaStreamTrack);
      }
    }
    this.levels.sync(tracks);
  }

  private handleRoomEvents(room: VoiceRoom, url: string) {
    room.on("trackSubscribed", (track, person) => {
      const element = track.attach();
      this.audioContainerRef.current?.appendChild(element);
      person.setVolume(this.playbackVolume(person.identity));
      void this.attachLeveler(track);
      this.changed();
    });
    room.on("trackUnsubscribed", (track) => {
      for (const element of track.detach()) element.remove();
      const leveler = this.levelers.get(track);
      if (leveler) releaseLeveler(leveler);
      this.levelers.delete(track);
      this.changed();
    });
    room.on("participantConnected", (person) => {
      person.setVolume(this.playbackVolume(person.identity));
      const whisperer = isWhisperer(person.identity);
      const wasKnown = this.known.has(person.identity);
      if (!whisperer) this.known.add(person.identity);
      if (!this.deafened && !whisperer && !wasKnown && !this.retired.has(room))
        this.sound("otherJoin");
      this.changed();
    });
    room.on("participantDisconnected", (person) => {
      // Someone lost while we reconnect may be back at once; no cue for that.
      if (room.state === "connected" && !this.retired.has(room)) {
        this.known.delete(person.identity);
        if (!this.deafened && !isWhisperer(person.identity))
          this.sound("otherLeave");
      }
      this.changed();
    });
    room.on("changed", () => {
      this.speaking.changed();
      this.figures.changed();
      this.changedIfShown();
    });
    room.on("localMicPublished", () => void this.mic.catchUp());
    room.on("connectionStateChanged", (state) => {
      this.deps.log("voice.state", { state, room: room.name, url });
      this.changed();
    });
    const troubled = () => {
      if (this.isLive(room)) this.watchdog?.reconnecting();
    };
    room.on("signalReconnecting", troubled);
    room.on("reconnecting", troubled);
    room.on("reconnected", () => {
      if (this.isLive(room)) this.watchdog?.reconnected();
    });
    room.on("mediaDevicesChanged", () => void this.refreshDevices(false));
    room.on("mediaDevicesError", (error) => {
      this.deps.log("voice.device.error", { error: errorText(error) });
      this.error = micErrorText(error);
      this.changed();
    });
    room.on("localPermissionsChanged", () => {
      // Publishing allowed again: the microphone comes back as the user left it. A room
      // still restarting would only time out waiting for itself; it applies the wish
      // when the join completes.
      if (
        this.isLive(room) &&
        room.state === "connected" &&
        !this.publishingMic &&
        this.canPublish(room) &&
        !room.local.micEnabled &&
        this.micWanted()
      )
        this.setMicEnabled(room, true).catch((error: unknown) => {
          if (this.isLive(room)) this.showError(error);
        });
      this.changed();
    });
    room.on("disconnected", (reason) => this.onDisconnected(room, reason));
  }

  private onDisconnected(room: VoiceRoom, reason: number | undefined) {
    const replaced = this.retired.has(room);
    this.deps.log("voice.disconnected", {
      reason,
      self: this.leaving,
      replaced,
    });
    if (replaced || this.room !== room || this.leaving) return;
    // The library may report a failed connect as a drop before the connect itself fails:
    // the join handles it (a first join shows why, a move is the watchdog's to retry).
    if (this.joining.has(room)) return;
    const watchdog = this.watchdog;
    if (watchdog && !isFinalDisconnectReason(reason))
      watchdog.disconnected(false);
    else {
      // Over for good: the room is forgotten as on a leave, its recordings saved as they stand.
      watchdog?.disconnected(true);
      this.watchdog = null;
      this.recovering = false;
      this.joinGeneration += 1;
      this.silence.stop();
      this.retired.add(room);
      this.forgetRoom();
      this.error = disconnectReasonText(reason);
      this.sound("disconnected");
    }
    this.changed();
  }

  private async attachLeveler(track: RemoteAudioTrack) {
    this.levelers.set(track, null);
    const node = await this.deps.createLevelerNode?.(this.settings.leveler);
    if (!node) return;
    // Unsubscribed while the node was being made: nothing to level any more.
    if (!this.levelers.has(track)) {
      releaseLeveler(node);
      return;
    }
    this.levelers.set(track, node);
    track.setPlugins([node]);
  }

  // The microphone.

  /**
   * Switching on goes through the processing the options want: a new track gets its processor
   * before it is sent, a published one its gate before it is let through. True when the
   * microphone stayed muted because that gate could not run (the processing text says why).
   */
  private async setMicEnabled(room: VoiceRoom, on: boolean): Promise<boolean> {
    if (!on) {
      await room.local.setMicEnabled(false);
      return false;
    }
    if (!this.canPublish(room)) return false;
    try {
      const published = room.local.micTrack();
      if (published) await this.mic.readyToOpen(published);
      await room.local.setMicEnabled(true, this.mic.prepare);
      return false;
    } catch (error) {
      if (error instanceof MicHeld) return true;
      throw error;
    }
  }

  private showError(error: unknown) {
    this.error = micErrorText(error);
    this.changed();
  }

  toggleMic = async () => {
    const room = this.room;
    if (!room) return;
    // The switch turns over what the user sees: while joining, the microphone shows on
    // before it is published, and a press then means off.
    const next = !this.shownMicEnabled();
    try {
      if (next && this.deafened) {
        this.rememberedMic = null;
        this.setDeafenedState(room, false);
      }
      const held = await this.setMicEnabled(room, next);
      if (!held) {
        this.mutedByUser = !next;
        this.sound(next ? "unmute" : "mute");
      }
    } catch (error) {
      this.error = micErrorText(error);
    }
    this.changed();
  };

  toggleDeafen = async () => {
    const room = this.room;
    if (!room) return;
    try {
      if (!this.deafened) {
        this.rememberedMic = room.local.micEnabled;
        this.setDeafenedState(room, true);
        await room.local.setMicEnabled(false);
        this.sound("deafen");
      } else {
        const wasOn = this.rememberedMic ?? false;
        this.rememberedMic = null;
        this.setDeafenedState(room, false);
        if (wasOn && this.inputMode !== "ptt")
          await this.setMicEnabled(room, true);
        this.sound("undeafen");
      }
    } catch (error) {
      this.error = micErrorText(error);
    }
    this.changed();
  };

  private setDeafenedState(room: VoiceRoom, on: boolean) {
    this.deafened = on;
    for (const person of room.remotes())
      person.setVolume(this.playbackVolume(person.identity));
    room.local.setAttributes({ [ATTR_DEAFENED]: on ? "1" : "" }).catch(ignore);
  }

  setParticipantVolume = (identity: string, volume: number) => {
    this.volumes.delete(identity);
    this.volumes.set(identity, volume);
    saveVolumes(this.volumes);
    const wanted = new Set([identity, WHISPER_PREFIX + identity]);
    this.room
      ?.remotes()
      .filter((person: RemotePerson) => wanted.has(person.identity))
      .forEach((person) =>
        person.setVolume(this.playbackVolume(person.identity)),
      );
    this.changed();
  };

  setInputMode = async (mode: InputMode) => {
    this.inputMode = mode;
    saveInputMode(mode);
    const room = this.room;
    if (room?.state === "connected" && !this.deafened)
      await this.setMicEnabled(room, this.micWanted()).catch((error: unknown) =>
        this.showError(error),
      );
    this.changed();
    await this.mic.apply();
  };

  switchInputDevice = async (deviceId: string) => {
    saveInputDevice(deviceId);
    try {
      await this.room?.switchActiveDevice("audioinput", deviceId);
    } catch (error) {
      this.error = micErrorText(error);
    }
    this.shownInput = deviceId;
    this.changed();
  };

  refreshDevices = async (askPermission = true) => {
    try {
      const devices = await this.deps.listDevices("audioinput", askPermission);
      this.inputDevices = devices.filter((device) => device.deviceId !== "");
      this.deps.log("voice.devices", {
        inputs: this.inputDevices.map(
          (device) => device.label || UNNAMED_DEVICE,
        ),
      });
    } catch (error) {
      this.error = micErrorText(error);
    }
    this.changed();
  };

  setAudioSettings = async (next: AudioSettings) => {
    const before = this.settings;
    this.settings = next;
    saveAudioSettings(next);
    if (before.leveler !== next.leveler)
      for (const node of this.levelers.values())
        (node as Partial<AudioWorkletNode> | null)?.port?.postMessage({
          enabled: next.leveler,
        });
    this.changed();
    const room = this.room;
    if (!room) return;
    const sending = (settings: AudioSettings) =>
      JSON.stringify([captureOptions(settings), publishOptions(settings)]);
    if (sending(before) === sending(next)) {
      await this.mic.apply();
      return;
    }
    room.setCaptureDefaults(captureOptions(next));
    room.mergePublishDefaults(publishOptions(next));
    // New capture constraints need a new track: republish the microphone as it was.
    await this.mic.chain.run(async () => {
      if (!room.local.micTrack()) return;
      const wasOn = room.local.micEnabled;
      this.publishingMic = wasOn;
      try {
        await room.local.unpublishMic();
        if (wasOn) await this.setMicEnabled(room, true);
      } catch (error) {
        this.error = micErrorText(error);
      } finally {
        this.publishingMic = false;
        this.changed();
      }
    });
    await this.mic.apply();
  };

  setHotkey = (action: HotkeyAction, binding: string | null) =>
    this.hotkeys.set(action, binding);

  // What the hotkey actions read and drive.

  keyFacts() {
    const room = this.room;
    return {
      connected: room?.state === "connected",
      deafened: this.deafened,
      micEnabled: room?.local.micEnabled ?? false,
      inputMode: this.inputMode,
    };
  }

  /** Push-to-talk and the side keys: the user's own mute choice stays as it was. */
  setMicByKey = async (on: boolean) => {
    const room = this.room;
    if (!room) return;
    await this.setMicEnabled(room, on).catch((error: unknown) => {
      this.error = micErrorText(error);
    });
    this.changed();
  };

  showHotkeyError = (text: string) => {
    this.error = text;
    this.changed();
  };

  setRetroAudio = (on: boolean) => {
    setRetroAudioPref(on);
    this.deps.log("voice.retro", { on });
    this.retroAudio = on;
    this.recordings.setRetro(on);
    this.changed();
  };

  clearError = () => {
    this.error = null;
    this.changed();
  };

  // Facts other parts of the client read.

  get facts() {
    return {
      deafened: this.deafened,
      mutedByUser: this.mutedByUser,
      inputMode: this.inputMode,
      settings: this.settings,
      error: this.error,
    };
  }
}
