import { VoiceEngineCore } from "../../voice/engine/voiceEngineCore";
import { registerHotkeys } from "../../voice/hotkeys/hotkeyRegistration";
import { FakeRoomHub } from "../../voice/room/fakeRoom";

// Loaded into the desktop page by the push-to-talk test: the real voice engine and hotkey
// registration, talking to the real shell, over a fake room, since no media server runs
// here. Never part of the product build.

export async function start() {
  const hub = new FakeRoomHub();
  const engine = new VoiceEngineCore(
    {
      createRoom: hub.create,
      listDevices: hub.listDevices,
      playSound: () => {},
    },
    () => {},
  );
  await engine.connect("wss://media.invalid/lobby", "t");
  registerHotkeys(engine, engine.state().inputMode);
  return {
    mic: () => hub.last.local.micEnabled,
    state: () => engine.state(),
  };
}
