import type { ChannelRef } from "../../core/signedIn/features";
import type { SideAction, WhisperSpeaker } from "../engine/voiceState";
import { WHISPER_PREFIX } from "../engine/voiceState";
import { CommandChannel } from "./commandChannel";
import { dropTrack, publishOnSlot, type SideSlot } from "./sideSlot";
import { errorText, type SideDeps } from "./sideDeps";
import { COMMAND_LISTEN_ONLY_TEXT, COMMAND_OFF_TEXT } from "./sideTexts";
import { WhisperRooms } from "./whisperRooms";
import {
  loadWhisperTarget,
  storeWhisperTarget,
  type WhisperTarget,
} from "./whisperTargetStore";

/** While the whisper key is held the grant is renewed this often. */
export const WHISPER_HELD_REFRESH_MS = 2000;
/** In voice with a target, the grant is kept fresh this often. */
export const WHISPER_VOICE_REFRESH_MS = 20_000;

/**
 * The rooms beside the main one: the command channel and the whisper rooms, and the side
 * keys that talk into them. The engine mutes the main microphone while a side key is held.
 */
export class SideVoiceCore {
  talking: SideAction | null = null;
  readonly command: CommandChannel;
  readonly whisper: WhisperRooms;
  private heldTimer: ReturnType<typeof setInterval> | null = null;
  private voiceTimer: ReturnType<typeof setInterval> | null = null;

  constructor(
    private readonly deps: SideDeps,
    container: () => HTMLElement | null,
  ) {
    this.command = new CommandChannel(
      deps,
      container,
      () => this.talking === "command",
    );
    this.whisper = new WhisperRooms(deps, () => this.talking === "whisper");
  }

  listenCommand(channel: ChannelRef) {
    void this.command.listen(channel);
  }

  /** The community changed: its stored target is loaded and every whisper room closed. */
  setCommunity(communityId: string | null) {
    if (this.whisper.communityId === communityId) return;
    this.whisper.communityId = communityId;
    this.whisper.setTarget(communityId ? loadWhisperTarget(communityId) : null);
    this.deps.changed();
  }

  setWhisperTarget(target: WhisperTarget | null) {
    this.whisper.setTarget(target);
    if (target) this.refreshToasted(this.talking === "whisper");
    const communityId = this.whisper.communityId;
    if (communityId) storeWhisperTarget(communityId, target);
    this.deps.changed();
  }

  private refreshToasted(interactive: boolean) {
    this.whisper.refresh(interactive).catch((error: unknown) => {
      if (interactive) this.deps.toast(errorText(error), { kind: "error" });
    });
  }

  /** The main room connected or went: keeps the whisper grant fresh only in voice. */
  setMainConnected(connected: boolean) {
    if (this.voiceTimer) clearInterval(this.voiceTimer);
    this.voiceTimer = null;
    if (connected && this.whisper.target) {
      this.refreshToasted(this.talking === "whisper");
      this.voiceTimer = setInterval(() => {
        if (this.talking !== "whisper") this.refreshToasted(false);
      }, WHISPER_VOICE_REFRESH_MS);
    } else if (!connected && this.whisper.slots.size > 0)
      this.whisper.armClose();
  }

  /** The engine's side-key handler. */
  onSideKey = (action: SideAction, pressed: boolean) => {
    this.talking = pressed ? action : null;
    this.deps.changed();
    if (action === "command") this.commandKey(pressed);
    else this.whisperKey(pressed);
  };

  /**
   * A side key's step that failed: journaled, and shown, since a microphone left open or
   * a press not heard is something the user must know.
   */
  private failed(step: string) {
    return (error: unknown) => {
      this.deps.log("voice.side.error", { step, error: errorText(error) });
      this.deps.toast(errorText(error), { kind: "error" });
    };
  }

  private commandKey(pressed: boolean) {
    if (!pressed) {
      this.command.release().catch(this.failed("command.release"));
      return;
    }
    if (this.command.state !== "connected")
      return this.deps.toast(COMMAND_OFF_TEXT);
    if (!this.command.canSpeak)
      return this.deps.toast(COMMAND_LISTEN_ONLY_TEXT);
    this.command.talk().catch(this.failed("command.press"));
  }

  private whisperKey(pressed: boolean) {
    if (this.heldTimer) clearInterval(this.heldTimer);
    this.heldTimer = null;
    if (pressed) {
      this.whisper.unmuteReady().catch(this.failed("whisper.unmute"));
      this.refreshToasted(true);
      this.heldTimer = setInterval(
        () => this.refreshToasted(true),
        WHISPER_HELD_REFRESH_MS,
      );
      return;
    }
    this.whisper.silenceAll().catch(this.failed("whisper.silence"));
    this.whisper.cancelClose();
    if (!this.deps.mainConnected()) this.whisper.armClose();
  }

  /**
   * The capture settings changed: tracks made under the old ones go, and come back at once
   * where the main room and theirs are connected (command only where we may speak).
   */
  async settingsChanged() {
    const capture = this.deps.capture();
    const renew = async (
      slot: SideSlot,
      wants: () => boolean,
      may: boolean,
    ) => {
      if (!slot.track || slot.captureKey === capture.key) return;
      await dropTrack(slot);
      if (may && this.deps.mainConnected() && slot.room.state === "connected")
        await publishOnSlot(slot, wants, capture, this.deps);
    };
    const command = this.command.slot;
    await Promise.all([
      ...[...this.whisper.slots.values()].map((slot) =>
        renew(slot, () => this.talking === "whisper", true),
      ),
      command &&
        renew(command, () => this.talking === "command", this.command.canSpeak),
    ]);
  }

  /** Whisperers heard in the command room that the main room does not list already. */
  whispers(): WhisperSpeaker[] {
    const main = this.deps.mainWhispers();
    return this.command
      .whisperers()
      .filter((person) => !main.has(person.identity))
      .map((person) => ({
        identity: person.identity,
        userId: person.identity.slice(WHISPER_PREFIX.length),
        name: person.name,
        speaking: person.isSpeaking,
      }));
  }

  /** Every side track, for the microphone checks. */
  micTracks() {
    return [
      this.command.slot?.track,
      ...[...this.whisper.slots.values()].map((slot) => slot.track),
    ].filter((track) => track !== null && track !== undefined);
  }

  async stopAll() {
    this.whisper.closeAll();
    await this.command.stop();
  }

  /** The end of the hook: nothing keeps running. */
  end() {
    if (this.heldTimer) clearInterval(this.heldTimer);
    if (this.voiceTimer) clearInterval(this.voiceTimer);
    void this.stopAll();
  }
}
