import type { ChannelRef } from "../../core/signedIn/features";
import {
  FailoverWatchdog,
  type FailoverTarget,
} from "../failover/failoverWatchdog";
import { isFinalDisconnectReason } from "../failover/disconnectReasons";
import { RELOCATION_CONNECT_OPTIONS } from "../failover/timing";
import { isWhisperer } from "../engine/participantViews";
import type { RemoteAudioTrack, RemotePerson } from "../room/voiceRoom";
import {
  closeSlot,
  newSlot,
  publishOnSlot,
  silence,
  type SideSlot,
} from "./sideSlot";
import { releaseLeveler } from "../mic/releaseLeveler";
import { errorText, type SideDeps } from "./sideDeps";
import { COMMAND_LOST_TEXT, commandFailedText } from "./sideTexts";

export type CommandState = "idle" | "connecting" | "connected";

/**
 * The command channel listened to beside the main room: joined on a fresh token, watched by
 * its own failover watchdog, talked into while the command key is held. A generation makes
 * every step of an older join give up after each wait.
 */
export class CommandChannel {
  channel: { id: string; name: string } | null = null;
  slot: SideSlot | null = null;
  private watchdog: FailoverWatchdog | null = null;
  private generation = 0;
  private readonly retired = new WeakSet<SideSlot>();
  private readonly audio = new Map<RemoteAudioTrack, HTMLMediaElement>();
  private readonly levelers = new Map<RemoteAudioTrack, AudioNode>();

  constructor(
    private readonly deps: SideDeps,
    private readonly container: () => HTMLElement | null,
    private readonly keyHeld: () => boolean,
  ) {}

  get state(): "idle" | "connecting" | "connected" {
    if (!this.channel) return "idle";
    return this.slot?.room.state === "connected" ? "connected" : "connecting";
  }

  /** Not yet connected, or the server lets us publish. */
  get canSpeak() {
    const room = this.slot?.room;
    return (
      !room || room.state !== "connected" || room.local.canPublish !== false
    );
  }

  /** Identities speaking in the command room, ours while our track is on. */
  speakers(): Set<string> {
    const room = this.slot?.room;
    const speaking = new Set<string>();
    if (!room || room.state !== "connected") return speaking;
    for (const person of room.remotes())
      if (person.isSpeaking) speaking.add(person.identity);
    if (this.slot?.track && !this.slot.track.isMuted)
      speaking.add(room.local.identity);
    return speaking;
  }

  /** Whisperers heard in the command room. */
  whisperers(): RemotePerson[] {
    const room = this.slot?.room;
    return room ? room.remotes().filter((p) => isWhisperer(p.identity)) : [];
  }

  async listen(channel: ChannelRef) {
    await this.stop();
    const generation = this.generation;
    this.channel = { id: channel.id, name: channel.name };
    this.deps.changed();
    let token;
    try {
      token = await this.deps.api.voiceToken(channel.id);
    } catch (error) {
      if (generation !== this.generation) return;
      this.clear();
      this.deps.toast(commandFailedText(errorText(error)), { kind: "error" });
      return;
    }
    if (generation !== this.generation) return;
    const watchdog: FailoverWatchdog = new FailoverWatchdog(
      { url: token.url, token: token.token, urls: token.urls },
      {
        refresh: (unreachable) =>
          this.deps.api.voiceToken(channel.id, unreachable),
        relocate: (target) => this.join(target, watchdog, generation, false),
        giveUp: () => {
          if (generation !== this.generation) return;
          void this.stop();
          this.deps.toast(COMMAND_LOST_TEXT, { kind: "error" });
        },
        log: this.deps.log,
        probe: this.deps.probe,
      },
      this.deps.failover,
    );
    this.watchdog = watchdog;
    await this.join(watchdog.target, watchdog, generation, true);
  }

  relocateNow() {
    this.watchdog?.relocateNow();
  }

  async stop() {
    this.generation += 1;
    const slot = this.slot;
    this.clear();
    if (slot) {
      this.retired.add(slot);
      await closeSlot(slot);
    }
  }

  private clear() {
    this.watchdog?.dispose();
    this.watchdog = null;
    this.slot = null;
    this.channel = null;
    for (const element of this.audio.values()) element.remove();
    this.audio.clear();
    for (const node of this.levelers.values()) releaseLeveler(node);
    this.levelers.clear();
    this.deps.changed();
  }

  /** Applies the key: publishes or unmutes while held, silences when released. */
  async talk() {
    const slot = this.slot;
    if (!slot) return;
    await publishOnSlot(slot, this.keyHeld, this.deps.capture(), this.deps);
  }

  async release() {
    if (this.slot) await silence(this.slot);
  }

  /** Volumes of the command room's people: silent when deafened or heard in the main room. */
  applyVolumes() {
    const room = this.slot?.room;
    if (!room) return;
    const main = this.deps.mainWhispers();
    for (const person of room.remotes())
      person.setVolume(
        this.deps.deafened() || main.has(person.identity)
          ? 0
          : this.deps.volumeFor(person.identity),
      );
  }

  private async join(
    target: FailoverTarget,
    watchdog: FailoverWatchdog,
    generation: number,
    first: boolean,
  ): Promise<boolean> {
    if (generation !== this.generation) return false;
    const old = this.slot;
    if (old) {
      this.retired.add(old);
      this.slot = null;
      await closeSlot(old);
    }
    if (generation !== this.generation) return false;
    const room = this.deps.createRoom({
      audioContext: this.deps.audioContext(),
      reconnectPolicy: this.deps.reconnectPolicy,
    });
    const slot = newSlot(room, target.url, Promise.resolve());
    this.slot = slot;
    this.wire(slot, watchdog);
    try {
      slot.ready = room.connect(
        target.url,
        target.token,
        first ? undefined : { ...RELOCATION_CONNECT_OPTIONS },
      );
      await slot.ready;
      if (generation !== this.generation || this.slot !== slot) return false;
      await room.startAudio().catch(() => {});
      if (first) this.deps.playSound("otherJoin");
      if (room.local.canPublish !== false) void this.talk().catch(() => {});
      this.deps.changed();
      return true;
    } catch (error) {
      this.retired.add(slot);
      if (this.slot === slot) this.slot = null;
      await closeSlot(slot);
      if (first && generation === this.generation) {
        await this.stop();
        this.deps.toast(commandFailedText(errorText(error)), { kind: "error" });
      }
      return false;
    }
  }

  /** With the leveler on, command voices are evened out as main-room ones are. */
  private async level(track: RemoteAudioTrack) {
    if (!this.deps.levelerOn() || !this.deps.createLevelerNode) return;
    const node = await this.deps.createLevelerNode(true);
    if (!node) return;
    if (this.audio.has(track)) {
      this.levelers.set(track, node);
      track.setPlugins([node]);
    } else releaseLeveler(node);
  }

  private wire(slot: SideSlot, watchdog: FailoverWatchdog) {
    const { room } = slot;
    const live = () => !this.retired.has(slot) && this.slot === slot;
    const troubled = () => {
      if (live()) watchdog.reconnecting();
    };
    room.on("signalReconnecting", troubled);
    room.on("reconnecting", troubled);
    room.on("reconnected", () => {
      if (live()) watchdog.reconnected();
    });
    room.on("disconnected", (reason) => {
      if (!live()) return;
      if (isFinalDisconnectReason(reason)) void this.stop();
      else watchdog.disconnected(false);
    });
    room.on("trackSubscribed", (track) => {
      const element = track.attach();
      this.container()?.appendChild(element);
      this.audio.set(track, element);
      void this.level(track);
      this.applyVolumes();
      this.deps.changed();
    });
    room.on("trackUnsubscribed", (track) => {
      for (const element of track.detach()) element.remove();
      this.audio.delete(track);
      const leveler = this.levelers.get(track);
      if (leveler) releaseLeveler(leveler);
      this.levelers.delete(track);
      this.deps.changed();
    });
    for (const event of [
      "participantConnected",
      "participantDisconnected",
      "changed",
      "connectionStateChanged",
      "localPermissionsChanged",
    ] as const)
      room.on(event, () => {
        this.applyVolumes();
        this.deps.changed();
      });
  }
}
