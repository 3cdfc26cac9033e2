import { SerialChain } from "../engine/serialChain";
import {
  closeSlot,
  newSlot,
  publishOnSlot,
  silence,
  unsilence,
  type SideSlot,
} from "./sideSlot";
import { errorText, type SideDeps } from "./sideDeps";
import {
  NO_WHISPER_TARGET_TEXT,
  WHISPER_ROOM_FAILED_LOG,
  WHISPER_ROOM_SKIPPED_LOG,
} from "./sideTexts";
import { grantRooms, type WhisperRoom } from "./whisperGrant";
import type { WhisperTarget } from "./whisperTargetStore";

/** Rooms are left this long after their last use outside voice. */
export const WHISPER_CLOSE_MS = 180_000;

/**
 * The rooms the whisper key talks into, from the service's grant for the current target.
 * Refreshes run one after another; a room that fails to open is left out, the others work.
 */
export class WhisperRooms {
  target: WhisperTarget | null = null;
  communityId: string | null = null;
  /** room name -> slot (a Map: a room named "constructor" is a room like any other) */
  readonly slots = new Map<string, SideSlot>();
  private readonly chain = new SerialChain();
  private closeTimer: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly deps: SideDeps,
    private readonly keyHeld: () => boolean,
  ) {}

  setTarget(target: WhisperTarget | null) {
    this.target = target;
    this.closeAll();
  }

  /** Asks for the grant and opens, keeps or closes rooms by it. */
  refresh(interactive: boolean): Promise<void> {
    return this.chain.run(() => this.refreshNow(interactive));
  }

  private async refreshNow(interactive: boolean) {
    const target = this.target;
    const communityId = this.communityId;
    if (!target || !communityId) {
      if (interactive) this.deps.toast(NO_WHISPER_TARGET_TEXT);
      return;
    }
    this.cancelClose();
    let grant;
    try {
      grant = await this.deps.api.whisper(
        communityId,
        target.kind === "channel"
          ? { channel_id: target.id }
          : { role_id: target.id },
      );
    } catch (error) {
      if (interactive) this.deps.toast(errorText(error), { kind: "error" });
      return;
    }
    if (this.target !== target) return;
    const rooms = grantRooms(grant, (room) =>
      this.deps.warn(WHISPER_ROOM_SKIPPED_LOG, room),
    );
    const granted = new Set(rooms.map((r) => r.room));
    for (const name of [...this.slots.keys()])
      if (!granted.has(name)) this.close(name);
    await Promise.all(rooms.map((room) => this.openRoom(room, interactive)));
    if (!this.keyHeld()) await this.silenceAll();
    if (!interactive && !this.deps.mainConnected()) this.armClose();
  }

  private async openRoom(granted: WhisperRoom, interactive: boolean) {
    let slot = this.slots.get(granted.room);
    if (
      slot &&
      (slot.url !== granted.url || slot.room.state === "disconnected")
    ) {
      this.close(granted.room);
      slot = undefined;
    }
    if (!slot) {
      const room = this.deps.createRoom({
        audioContext: this.deps.audioContext(),
        reconnectPolicy: this.deps.reconnectPolicy,
      });
      const ready = room.connect(granted.url, granted.token, {
        autoSubscribe: false,
      });
      slot = newSlot(room, granted.url, ready);
      this.slots.set(granted.room, slot);
      try {
        await ready;
      } catch {
        if (this.slots.get(granted.room) === slot)
          this.slots.delete(granted.room);
        void closeSlot(slot);
        this.deps.warn(WHISPER_ROOM_FAILED_LOG, granted.room);
        return;
      }
    }
    if (granted.listeners)
      slot.room.local.setSubscriptionPermissions(false, granted.listeners);
    else slot.room.local.setSubscriptionPermissions(true);
    const pressed = interactive && this.keyHeld();
    if (pressed || (this.deps.mainConnected() && !slot.track))
      await publishOnSlot(
        slot,
        this.keyHeld,
        this.deps.capture(),
        this.deps,
      ).catch((error: unknown) =>
        this.deps.warn(WHISPER_ROOM_FAILED_LOG, errorText(error)),
      );
  }

  /** Unmutes every room that already has a track (a press must be heard at once). */
  async unmuteReady() {
    await Promise.all([...this.slots.values()].map(unsilence));
  }

  silenceAll() {
    return Promise.all([...this.slots.values()].map(silence));
  }

  private close(name: string) {
    const slot = this.slots.get(name);
    if (!slot) return;
    this.slots.delete(name);
    void closeSlot(slot);
  }

  closeAll() {
    this.cancelClose();
    for (const name of [...this.slots.keys()]) this.close(name);
  }

  armClose() {
    this.cancelClose();
    this.closeTimer = setTimeout(() => this.closeAll(), WHISPER_CLOSE_MS);
  }

  cancelClose() {
    if (this.closeTimer) clearTimeout(this.closeTimer);
    this.closeTimer = null;
  }
}
