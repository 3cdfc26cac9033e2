import {
  afterAll,
  afterEach,
  beforeAll,
  describe,
  expect,
  it,
  vi,
} from "vitest";
import { renderHook } from "@testing-library/react";
import { installFakeShell, type FakeShell } from "../../core/bridge/fakeShell";
import type { InputMode } from "../settings/roomOptions";

// The bridge decides at load whether it runs on the desktop: the shell is put in place
// first and the modules are loaded once after it. The registration chain is page-wide, so
// every test waits for its runs and ends them.

type SetHotkeyArgs = { action: string; code: string | null };

let shell: FakeShell;
let modules: Awaited<ReturnType<typeof load>>;
let ends: (() => void)[] = [];
const journal: { kind: string; data?: Record<string, unknown> }[] = [];

async function load() {
  vi.resetModules();
  const registration = await import("./hotkeyRegistration");
  const { VoiceEngineCore } = await import("../engine/voiceEngineCore");
  const { FakeRoomHub } = await import("../room/fakeRoom");
  const { subscribeJournal } = await import("../../core/journal/journal");
  const { globalHotkeyHint } = await import("./globalHotkeyHint");
  const { useVoiceHotkeys } = await import("./useVoiceHotkeys");
  subscribeJournal((event) => journal.push(event));
  return {
    ...registration,
    VoiceEngineCore,
    FakeRoomHub,
    globalHotkeyHint,
    useVoiceHotkeys,
  };
}

// Loading the engine with its media client takes a while on a busy machine.
beforeAll(async () => {
  shell = installFakeShell();
  modules = await load();
}, 30000);

afterAll(() => shell.uninstall());

afterEach(() => {
  for (const end of ends) end();
  ends = [];
});

async function setUp(
  options: {
    mode?: InputMode;
    stored?: Record<string, string>;
    answer?: (args: SetHotkeyArgs) => unknown;
  } = {},
) {
  const { mode = "ptt", stored = {} } = options;
  localStorage.clear();
  localStorage.setItem("ramb-lora:input-mode", mode);
  for (const [key, value] of Object.entries(stored))
    localStorage.setItem(key, value);
  shell.calls.length = 0;
  journal.length = 0;
  shell.answer(
    "set_hotkey",
    (options.answer as (args: unknown) => unknown) ??
      ((args) => (args as SetHotkeyArgs).code !== null),
  );
  const hub = new modules.FakeRoomHub();
  const engine = new modules.VoiceEngineCore(
    {
      createRoom: hub.create,
      listDevices: hub.listDevices,
      playSound: () => {},
      log: () => {},
    },
    () => {},
  );
  await engine.connect("wss://a.example/lobby", "t");
  const register = (runMode: InputMode = mode) => {
    const end = modules.registerHotkeys(engine, runMode);
    ends.push(end);
    return end;
  };
  const binds = () => journal.filter((e) => e.kind === "hotkey.bind");
  const bound = (count = 1) =>
    vi.waitFor(() => expect(binds()).toHaveLength(count));
  const sent = () =>
    shell.calls
      .filter((call) => call.name === "set_hotkey")
      .map((call) => call.args as SetHotkeyArgs);
  return {
    engine,
    mic: () => hub.last.local.micEnabled,
    binds,
    bound,
    sent,
    register,
  };
}

/** What one run sends with the default bindings, in order. */
const defaultRun = (ptt: string | null): SetHotkeyArgs[] => [
  { action: "ptt", code: ptt },
  ...["mute", "deafen", "command", "whisper"].map((action) => ({
    action,
    code: null,
  })),
  { action: "ready", code: "F8" },
  { action: "notReady", code: "F9" },
];

const press = (type: "keydown" | "keyup", code: string) =>
  window.dispatchEvent(new KeyboardEvent(type, { code, cancelable: true }));

describe("registration with the shell", () => {
  it("hands every action to the shell in order; its events switch the microphone", async () => {
    const t = await setUp();
    const ready: boolean[] = [];
    t.engine.readyKeyHandler = (answer) => ready.push(answer);
    t.register();
    await t.bound();
    expect(t.sent()).toEqual(defaultRun("Space"));
    expect(t.binds()[0].data).toMatchObject({
      global: ["ptt", "ready", "notReady"],
    });
    expect(t.engine.state().pttGlobal).toBe(true);
    await vi.waitFor(() => expect(shell.listeners("hotkey")).toBe(1));

    // The shell watches Space, so the window does not listen for it as well.
    press("keydown", "Space");
    expect(t.mic()).toBe(false);

    shell.emit("hotkey", { action: "ptt", pressed: true });
    await vi.waitFor(() => expect(t.mic()).toBe(true));
    expect(t.engine.state().pttActive).toBe(true);
    shell.emit("hotkey", { action: "ptt", pressed: false });
    await vi.waitFor(() => expect(t.mic()).toBe(false));
    // A key is not the user's own mute: the microphone is still wanted afterwards.
    expect(t.engine.facts.mutedByUser).toBe(false);

    shell.emit("hotkey", { action: "ready", pressed: true });
    expect(ready).toEqual([true]);
    expect(
      journal
        .filter((e) => e.kind.startsWith("hotkey.") && e.kind !== "hotkey.bind")
        .map((e) => [e.kind, e.data]),
    ).toEqual([
      ["hotkey.ptt", { active: true }],
      ["hotkey.ptt", { active: false }],
      ["hotkey.global", { action: "ready", pressed: true }],
    ]);
  });

  it("leaving push-to-talk mode unbinds its key in the shell and keeps the others", async () => {
    const t = await setUp();
    t.register()();
    t.register("vad");
    await t.bound();
    expect(t.sent().slice(7)).toEqual(defaultRun(null));
    expect(t.engine.state().pttGlobal).toBe(false);
  });

  it("keys the shell does not take are heard by the window", async () => {
    const t = await setUp({ answer: () => false });
    t.register();
    await t.bound();
    expect(t.binds()[0].data).toMatchObject({ global: [] });
    expect(shell.listeners("hotkey")).toBe(0);
    expect(t.engine.state().pttGlobal).toBe(false);
    press("keydown", "Space");
    await vi.waitFor(() => expect(t.mic()).toBe(true));
    press("keyup", "Space");
    await vi.waitFor(() => expect(t.mic()).toBe(false));
  });

  it("a binding the shell refuses shows the shell's text; the others still register", async () => {
    const t = await setUp({
      mode: "vad",
      stored: { "pelk:hotkey:mute": "Ctrl+KeyM" },
      answer: ({ action, code }) => {
        if (action === "mute") throw `Клавиша «${code}» не поддерживается`;
        return code !== null;
      },
    });
    t.register();
    await t.bound();
    expect(t.engine.state().error).toBe(
      "Клавиша «Ctrl+KeyM» не поддерживается",
    );
    expect(t.binds()[0].data).toMatchObject({ global: ["ready", "notReady"] });
    // The refused key still works while the window has the focus.
    press("keydown", "KeyM");
    expect(t.engine.state().error).toBe(
      "Клавиша «Ctrl+KeyM» не поддерживается",
    );
    window.dispatchEvent(
      new KeyboardEvent("keydown", { code: "KeyM", ctrlKey: true }),
    );
    // The mute key is the user's own choice, unlike push-to-talk.
    await vi.waitFor(() => expect(t.engine.facts.mutedByUser).toBe(true));
    expect(t.mic()).toBe(false);
  });

  it("a superseded run neither interleaves, journals, listens nor reports", async () => {
    let open: () => void = () => {};
    const gate = new Promise<void>((resolve) => (open = resolve));
    const t = await setUp({
      answer: async ({ action, code }) => {
        await gate;
        if (action === "whisper") throw "Клавиша не поддерживается";
        return code !== null;
      },
    });
    const first = t.register();
    first();
    t.register("vad");
    open();
    await t.bound();
    await vi.waitFor(() => expect(t.sent()).toHaveLength(14));
    expect(t.sent().map((args) => args.action)).toEqual([
      ...["ptt", "mute", "deafen", "command", "whisper", "ready", "notReady"],
      ...["ptt", "mute", "deafen", "command", "whisper", "ready", "notReady"],
    ]);
    expect(t.sent()[0].code).toBe("Space");
    expect(t.sent()[7].code).toBeNull();
    expect(t.binds()).toHaveLength(1);
    await vi.waitFor(() => expect(shell.listeners("hotkey")).toBe(1));
    // Only the second run's failure reaches the user, once.
    expect(t.engine.state().error).toBe("Клавиша не поддерживается");
    t.engine.clearError();
    await Promise.resolve();
    expect(t.engine.state().error).toBeNull();
  });

  it("ending a run releases what it held and removes its listeners", async () => {
    const t = await setUp({ answer: () => false });
    const end = t.register();
    await t.bound();
    press("keydown", "Space");
    await vi.waitFor(() => expect(t.mic()).toBe(true));
    end();
    await vi.waitFor(() => expect(t.mic()).toBe(false));
    expect(t.engine.state().pttActive).toBe(false);
    press("keydown", "Space");
    await Promise.resolve();
    expect(t.mic()).toBe(false);
  });

  it("the end of the engine unbinds all seven, whatever the shell answers", async () => {
    const t = await setUp({
      answer: ({ action }) => {
        if (action === "deafen") throw "нет";
        return false;
      },
    });
    await modules.unbindAllHotkeys();
    expect(t.sent()).toEqual(
      ["ptt", "mute", "deafen", "command", "whisper", "ready", "notReady"].map(
        (action) => ({ action, code: null }),
      ),
    );
  });

  it("the hint tells where the keys work on the desktop", () => {
    expect(modules.globalHotkeyHint(true)).toBe("Работает поверх игры.");
    expect(modules.globalHotkeyHint(false)).toBe(
      "Поверх игры клавиши пока работают только в Windows. Здесь они работают, пока окно pelk в фокусе.",
    );
  });
});

describe("the signed-in page's hook", () => {
  it("registers again when the mode or a binding changes and unbinds everything at the end", async () => {
    const t = await setUp({ mode: "vad" });
    const voice = () => ({ state: t.engine.state(), keys: t.engine });
    const { rerender, unmount } = renderHook(
      (props) => modules.useVoiceHotkeys(props),
      { initialProps: voice() },
    );
    await t.bound();
    await t.engine.setInputMode("ptt");
    rerender(voice());
    await t.bound(2);
    rerender(voice());
    t.engine.setHotkey("whisper", "KeyW");
    rerender(voice());
    await t.bound(3);
    expect(t.sent().slice(7, 14)).toContainEqual({
      action: "ptt",
      code: "Space",
    });
    expect(t.sent().slice(14, 21)).toContainEqual({
      action: "whisper",
      code: "KeyW",
    });
    unmount();
    await vi.waitFor(() => expect(t.sent()).toHaveLength(28));
    expect(
      t
        .sent()
        .slice(21)
        .every((args) => args.code === null),
    ).toBe(true);
  });
});

describe("the engine's bindings", () => {
  it("refuses a clashing or malformed binding and stores the others", async () => {
    const t = await setUp({ mode: "vad" });
    t.engine.setHotkey("mute", "Shift+Space");
    t.engine.setHotkey("mute", "Ctrl+Bogus");
    expect(t.engine.state().hotkeys.mute).toBeNull();
    t.engine.setHotkey("mute", "Ctrl+KeyM");
    t.engine.setHotkey("ptt", null);
    expect(t.engine.state()).toMatchObject({
      pttKey: null,
      hotkeys: { mute: "Ctrl+KeyM", ptt: null },
    });
    expect(localStorage.getItem("pelk:hotkey:mute")).toBe("Ctrl+KeyM");
    expect(localStorage.getItem("ramb-lora:ptt-key")).toBe("none");
  });
});
