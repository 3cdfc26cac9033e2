import { afterEach, expect, it, vi } from "vitest";
import { subscribeJournal } from "../../core/journal/journal";
import { VoiceEngineCore } from "../engine/voiceEngineCore";
import { FakeRoomHub } from "../room/fakeRoom";
import { globalHotkeyHint } from "./globalHotkeyHint";
import { registerHotkeys } from "./hotkeyRegistration";

// The web version: there is no shell, so the window's own listeners are all there is.

let end: () => void = () => {};
afterEach(() => end());

it("never asks for global hotkeys and works while the tab has the focus", async () => {
  localStorage.setItem("ramb-lora:input-mode", "ptt");
  const binds: unknown[] = [];
  subscribeJournal((event) => {
    if (event.kind === "hotkey.bind") binds.push(event.data);
  });
  const hub = new FakeRoomHub();
  const engine = new VoiceEngineCore(
    { createRoom: hub.create, listDevices: hub.listDevices, log: () => {} },
    () => {},
  );
  await engine.connect("wss://a.example/lobby", "t");
  end = registerHotkeys(engine, "ptt");
  await vi.waitFor(() => expect(binds).toHaveLength(1));
  expect(binds[0]).toMatchObject({ global: [] });
  expect(engine.state().pttGlobal).toBe(false);

  window.dispatchEvent(new KeyboardEvent("keydown", { code: "Space" }));
  await vi.waitFor(() => expect(hub.last.local.micEnabled).toBe(true));
  window.dispatchEvent(new KeyboardEvent("keyup", { code: "Space" }));
  await vi.waitFor(() => expect(hub.last.local.micEnabled).toBe(false));

  expect(globalHotkeyHint(false)).toBe(
    "В браузере клавиши работают, только пока вкладка в фокусе. Поверх игры они работают в приложении для Windows.",
  );
});
