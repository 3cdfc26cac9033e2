import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { RUNNING_KEY } from "../journal/runningMarker";
import { installFakeShell, loadBridge, type FakeShell } from "./fakeShell";

let shell: FakeShell;

beforeEach(() => {
  shell = installFakeShell();
  localStorage.clear();
});

afterEach(() => {
  shell.uninstall();
  vi.useRealTimers();
});

describe("commands on the desktop", () => {
  it("sends each command by name with camelCase arguments", async () => {
    for (const name of [
      "set_hotkey",
      "notify",
      "open_link",
      "open_steam_login",
      "open_steam_profile",
      "check_update",
      "set_overlay",
    ])
      shell.answer(name, () => null);
    const b = await loadBridge();
    await b.setGlobalHotkey("ptt", null);
    await b.showNotification("Заголовок", "Текст");
    await b.openLink("example.org");
    await b.openSteamLogin("https://anything.example/");
    await b.openSteamProfile("76561197960287930");
    await b.checkUpdate("http://127.0.0.1:9");
    await b.setOverlayVisible(true);
    expect(shell.calls.map(({ name, args }) => [name, args])).toEqual([
      ["set_hotkey", { action: "ptt", code: null }],
      ["notify", { title: "Заголовок", body: "Текст" }],
      ["open_link", { url: "https://example.org" }],
      // The shell judges the address itself.
      ["open_steam_login", { url: "https://anything.example/" }],
      ["open_steam_profile", { steamId: "76561197960287930" }],
      [
        "check_update",
        {
          apiBases: expect.arrayContaining(["http://127.0.0.1:9"]) as unknown,
        },
      ],
      ["set_overlay", { show: true }],
    ]);
    expect((shell.calls[5]!.args as { apiBases: string[] }).apiBases[0]).toBe(
      "http://127.0.0.1:9",
    );
  });

  it("passes the shell's error text on unchanged where the page must see it", async () => {
    shell.answer("open_link", () => {
      throw "не удалось открыть браузер: нет xdg-open";
    });
    const b = await loadBridge();
    const failure = await b.openLink("https://example.org").catch((e) => e);
    // The bridge is loaded afresh per test, so its ApiError is a class of its own load.
    expect(failure).toMatchObject({ name: "ApiError", status: 0 });
    expect(failure.message).toBe("не удалось открыть браузер: нет xdg-open");
    // Every other propagating command gets the "not available yet" text from the fake.
    for (const call of [
      () => b.setGlobalHotkey("ptt", "KeyV"),
      () => b.openStorePage(),
      () => b.setOverlayVisible(false),
      () => b.checkUpdate("http://127.0.0.1:9"),
    ]) {
      await expect(call()).rejects.toMatchObject({
        message: expect.stringMatching(
          /^Команда «\w+» пока недоступна/,
        ) as unknown,
      });
    }
  });

  it("turns failures of the decorative calls into neutral values", async () => {
    const b = await loadBridge();
    expect({
      links: await b.launchDeepLinks(),
      idle: await b.idleSeconds(),
      journal: await b.readJournal(),
      intent: await b.takeStartupIntent(),
      channel: await b.updateChannel(),
    }).toEqual({
      links: [],
      idle: null,
      journal: null,
      intent: null,
      channel: "self",
    });
    await expect(b.showNotification("a", "b")).resolves.toBeUndefined();
  });

  it("reads the answers it is given", async () => {
    shell.answer("launch_deep_links", () => ["pelk://invite/abcd", 5]);
    shell.answer("idle_seconds", () => 42);
    shell.answer("update_channel", () => "store");
    shell.answer("take_startup_intent", () => "report");
    const b = await loadBridge();
    expect(b.isDesktop).toBe(true);
    expect(await b.launchDeepLinks()).toEqual(["pelk://invite/abcd"]);
    expect(await b.idleSeconds()).toBe(42);
    expect(await b.updateChannel()).toBe("store");
    expect(await b.takeStartupIntent()).toBe("report");
    expect(await b.appVersion()).toBe("0.22.1");
  });

  it("sends diagnostics as the raw body with the file name header", async () => {
    shell.answer("save_diagnostics", () => "/home/u/Downloads/r.zip");
    const b = await loadBridge();
    const bytes = new Uint8Array([80, 75]);
    expect(await b.saveDiagnostics("r.zip", bytes)).toBe(
      "/home/u/Downloads/r.zip",
    );
    expect(shell.calls[0]).toEqual({
      name: "save_diagnostics",
      args: bytes,
      headers: { "x-file-name": "r.zip" },
    });
  });

  it("reports download progress only while the download runs", async () => {
    let finish!: () => void;
    shell.answer(
      "download_update",
      () => new Promise<void>((resolve) => (finish = resolve)),
    );
    const b = await loadBridge();
    const seen: [number, number | null][] = [];
    const done = b.downloadUpdate((d, t) => seen.push([d, t]));
    await vi.waitFor(() => expect(finish).toBeTypeOf("function"));
    shell.emit("update-progress", { downloaded: 10, total: null });
    shell.emit("update-progress", { downloaded: 20, total: 40 });
    finish();
    await done;
    shell.emit("update-progress", { downloaded: 40, total: 40 });
    expect(seen).toEqual([
      [10, null],
      [20, 40],
    ]);
    expect(shell.listeners("update-progress")).toBe(0);
  });

  it("puts the running marker back when the install fails", async () => {
    shell.answer("apply_update", () => {
      throw "обновление ещё не скачано";
    });
    const b = await loadBridge();
    localStorage.setItem(RUNNING_KEY, "old");
    await expect(b.applyUpdate()).rejects.toThrow("обновление ещё не скачано");
    expect(JSON.parse(localStorage.getItem(RUNNING_KEY)!)).toMatchObject({
      version: "0.22.1",
    });
  });

  it("hands events to their listeners with the payload only", async () => {
    const b = await loadBridge();
    const got: unknown[] = [];
    const stops = await Promise.all([
      b.onHotkey((action, pressed) => got.push(["hotkey", action, pressed])),
      b.onDeepLink((links) => got.push(["links", links])),
      b.onOverlayAction((action) => got.push(["overlay", action])),
      b.onOpenFeedback(() => got.push(["feedback"])),
    ]);
    shell.emit("hotkey", { action: "ptt", pressed: true });
    shell.emit("deep-link", ["pelk://user/x", null]);
    shell.emit("overlay-action", "toggleMic");
    shell.emit("open-feedback", null);
    for (const stop of stops) stop();
    shell.emit("hotkey", { action: "ptt", pressed: false });
    expect(got).toEqual([
      ["hotkey", "ptt", true],
      ["links", ["pelk://user/x"]],
      ["overlay", "toggleMic"],
      ["feedback"],
    ]);
  });

  it("addresses overlay messages to one window", async () => {
    const b = await loadBridge();
    await b.sendOverlayAction("close");
    await b.sendOverlayReady(null);
    expect(shell.calls.map((c) => c.args)).toEqual([
      { target: "main", event: "overlay-action", payload: "close" },
      { target: "overlay", event: "overlay-ready", payload: null },
    ]);
  });

  it("removes a listener that arrives after its owner is gone", async () => {
    const b = await loadBridge();
    const remove = b.removalOf(b.onHotkey(() => {}));
    remove();
    await vi.waitFor(() => expect(shell.listeners("hotkey")).toBe(0));
  });
});

describe("window operations", () => {
  it("operate the current window and follow its maximized state", async () => {
    const b = await loadBridge();
    expect(b.windowLabel()).toBe("main");
    const states: boolean[] = [];
    await b.onWindowResized(() => {
      void b.isWindowMaximized().then((m) => states.push(m));
    });
    await b.minimizeWindow();
    await b.toggleMaximizeWindow();
    await b.closeWindow();
    await b.requestAttention();
    await vi.waitFor(() => expect(states).toEqual([true]));
    expect(shell.windowOps).toEqual([
      "minimize",
      "toggleMaximize",
      "close",
      "attention:informational",
    ]);
  });
});

describe("context menu on the desktop", () => {
  it.each([
    ["plain text", "<p id=t>текст</p>", false, true],
    ["selected text", "<p id=t>текст</p>", true, false],
    ["a text field", "<input id=t>", false, false],
    ["a text area", "<textarea id=t></textarea>", false, false],
    [
      "editable content",
      "<div contenteditable=true><b id=t>x</b></div>",
      false,
      false,
    ],
  ])("over %s", async (_, html, select, suppressed) => {
    const b = await loadBridge();
    b.suppressContextMenu();
    document.body.innerHTML = html;
    const target = document.getElementById("t")!;
    window.getSelection()!.removeAllRanges();
    if (select) window.getSelection()!.selectAllChildren(target);
    const event = new MouseEvent("contextmenu", {
      bubbles: true,
      cancelable: true,
    });
    target.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(suppressed);
    document.body.innerHTML = "";
  });
});
