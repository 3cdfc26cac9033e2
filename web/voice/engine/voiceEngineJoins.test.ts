import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FakeRoomHub } from "../room/fakeRoom";
import type { VoiceRoom } from "../room/voiceRoom";
import type { SoundCue } from "../sounds/soundCues";
import { VoiceEngineCore } from "./voiceEngineCore";

// Joins against a person quicker than the network: every wait of a join is held open by the
// test, and a leave or another join lands in it.

const URL_A = "wss://a.example/alpha";
const URL_B = "wss://b.example/beta";

/** A promise the test settles when it wants. */
function gate() {
  let open = () => {};
  const opened = new Promise<void>((resolve) => (open = resolve));
  return { opened, open };
}

type Moment = "device list" | "connect" | "audio start";

function setUp(moment: Moment | null) {
  localStorage.setItem("ramb-lora:input-device", "usb-mic");
  const hub = new FakeRoomHub();
  hub.devices.push({
    deviceId: "usb-mic",
    kind: "audioinput",
    label: "USB",
    groupId: "",
  } as MediaDeviceInfo);
  const held = gate();
  const reached = gate();
  let holding = true;
  const hold = async () => {
    if (holding) {
      holding = false;
      reached.open();
      await held.opened;
    }
  };
  const cues: SoundCue[] = [];
  const engine = new VoiceEngineCore(
    {
      createRoom: (options) => {
        const room = hub.create(options);
        if (moment === "connect") {
          const connect = room.connect.bind(room);
          room.connect = async (...args) => {
            await hold();
            await connect(...args);
          };
        }
        if (moment === "audio start")
          room.startAudio = async () => {
            await hold();
          };
        return room;
      },
      listDevices: async (kind, ask) => {
        if (moment === "device list" && !ask) await hold();
        return hub.listDevices(kind, ask);
      },
      playSound: (cue) => cues.push(cue),
      log: () => {},
    },
    () => {},
  );
  const live = () =>
    hub.rooms.filter((room: VoiceRoom) => room.state !== "disconnected");
  return { hub, engine, held, reached, cues, live };
}

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

const MOMENTS: Moment[] = ["device list", "connect", "audio start"];

describe("a join overtaken", () => {
  it.each(MOMENTS)(
    "by a leave while waiting for the %s ends in no room, no microphone and no text",
    async (moment) => {
      const { hub, engine, held, reached, live } = setUp(moment);
      const joining = engine.connect(URL_A, "t");
      await reached.opened;
      await engine.disconnect();
      held.open();
      await joining;
      expect(live()).toEqual([]);
      expect(engine.room).toBeNull();
      expect(hub.rooms.every((room) => !room.local.micEnabled)).toBe(true);
      expect(engine.state()).toMatchObject({
        connectionState: "disconnected",
        error: null,
      });
    },
  );

  it.each(MOMENTS)(
    "by a join of another channel while waiting for the %s ends in exactly that other room",
    async (moment) => {
      const { engine, held, reached, live } = setUp(moment);
      const first = engine.connect(URL_A, "t");
      await reached.opened;
      const second = engine.connect(URL_B, "t");
      await second;
      held.open();
      await first;
      expect(live().map((room) => room.name)).toEqual(["beta"]);
      expect(engine.room?.name).toBe("beta");
      expect(engine.state()).toMatchObject({
        connectionState: "connected",
        error: null,
      });
    },
  );
});

describe("a room the media server ends for good", () => {
  it.each([
    [4, "Вас отключили от голосового канала."],
    [5, "Голосовой канал закрыт."],
    [2, "Вы вошли в этот канал с другого устройства."],
  ])(
    "(reason %d) is forgotten with its recordings saved, and says why",
    async (reason, text) => {
      const { hub, engine, cues } = setUp(null);
      await engine.connect(URL_A, "t", { refresh: vi.fn() });
      const saved = vi.spyOn(engine.recordings, "roomLeft");
      hub.last.drop(reason);
      expect(engine.room).toBeNull();
      expect(engine.watchdog).toBeNull();
      expect(saved).toHaveBeenCalledOnce();
      expect(engine.state()).toMatchObject({
        connectionState: "disconnected",
        participants: [],
        error: text,
      });
      expect(cues).toEqual(["selfJoin", "disconnected"]);
    },
  );
});
