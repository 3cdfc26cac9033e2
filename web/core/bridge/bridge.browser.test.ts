import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { loadBridge } from "./fakeShell";

// Without the shell's API the same pages run as the web version: every function either
// does nothing, answers its neutral value, or uses the browser's own means.

let open: ReturnType<typeof vi.fn>;

beforeEach(() => {
  delete window.__PELK__;
  open = vi.fn(() => null);
  vi.stubGlobal("open", open);
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe("browser fallbacks", () => {
  it("answers the neutral values", async () => {
    const b = await loadBridge();
    expect(b.isDesktop).toBe(false);
    expect(b.windowLabel()).toBe("main");
    expect({
      maximized: await b.isWindowMaximized(),
      hotkey: await b.setGlobalHotkey("ptt", "KeyV"),
      links: await b.launchDeepLinks(),
      idle: await b.idleSeconds(),
      version: await b.appVersion(),
      journal: await b.readJournal(),
      intent: await b.takeStartupIntent(),
      update: await b.checkUpdate("http://127.0.0.1:1"),
      channel: await b.updateChannel(),
      popupOnDesktopOnly: typeof b.openBlankPopup,
    }).toEqual({
      maximized: false,
      hotkey: false,
      links: [],
      idle: null,
      version: "web",
      journal: null,
      intent: null,
      update: null,
      channel: "web",
      popupOnDesktopOnly: "function",
    });
    const remove = await b.onOpenFeedback(() => {});
    expect(remove).toBeTypeOf("function");
    remove();
  });

  it.each([
    ["example.org/page", "https://example.org/page"],
    ["HTTP://Example.org", "HTTP://Example.org"],
    ["https://example.org/a?b=c", "https://example.org/a?b=c"],
    ["ftp://example.org", "https://ftp://example.org"],
  ])("openLink(%j) opens %j without an opener", async (given, opened) => {
    const b = await loadBridge();
    await b.openLink(given);
    expect(open).toHaveBeenCalledWith(opened, "_blank", "noopener,noreferrer");
  });

  it("opens a Steam profile by its encoded id", async () => {
    const b = await loadBridge();
    await b.openSteamProfile("7656/../x");
    expect(open).toHaveBeenCalledWith(
      "https://steamcommunity.com/profiles/7656%2F..%2Fx",
      "_blank",
      "noopener",
    );
  });

  it("prepares a blank tab with no way back to this page", async () => {
    const tab = { opener: window, location: { href: "about:blank" } };
    open.mockReturnValue(tab);
    const b = await loadBridge();
    const popup = b.openBlankPopup();
    expect(open).toHaveBeenCalledWith("about:blank", "_blank");
    expect(popup).toBe(tab);
    expect(tab.opener).toBeNull();
  });

  it("loads Steam's sign-in page into the prepared tab, and only that page", async () => {
    const b = await loadBridge();
    const tab = { location: { href: "about:blank" } } as unknown as Window;
    const good = "https://steamcommunity.com/openid/login?openid.mode=x";
    await b.openSteamLogin(good, tab);
    expect(tab.location.href).toBe(good);

    for (const bad of [
      "http://steamcommunity.com/openid/login?x",
      "https://steamcommunity.com.evil.example/openid/login?x",
      "https://STEAMCOMMUNITY.com/openid/login?x",
      "https://steamcommunity.com/openid/login?a b",
      'https://steamcommunity.com/openid/login?a"b',
      "https://steamcommunity.com/openid/login?a\u00a0b",
      "https://evil.example/openid/login?x",
    ]) {
      await expect(b.openSteamLogin(bad, tab)).rejects.toMatchObject({
        message: "разрешена только страница входа Steam",
      });
    }
    expect(tab.location.href).toBe(good);

    await b.openSteamLogin(good);
    expect(open).toHaveBeenCalledWith(good, "_blank", "noopener");
  });

  it("downloads diagnostics through a temporary link and revokes it later", async () => {
    vi.useFakeTimers();
    const created = vi.fn(() => "blob:fake");
    const revoked = vi.fn();
    vi.stubGlobal(
      "URL",
      Object.assign(URL, {
        createObjectURL: created,
        revokeObjectURL: revoked,
      }),
    );
    const clicks: HTMLAnchorElement[] = [];
    const click = vi
      .spyOn(HTMLAnchorElement.prototype, "click")
      .mockImplementation(function (this: HTMLAnchorElement) {
        clicks.push(this);
      });
    const b = await loadBridge();

    await expect(
      b.saveDiagnostics("pelk-report.zip", new Uint8Array([1, 2, 3])),
    ).resolves.toBeNull();
    expect(clicks).toHaveLength(1);
    expect(clicks[0]!.download).toBe("pelk-report.zip");
    const blob = (created.mock.calls[0] as unknown as [Blob])[0];
    expect(blob.type).toBe("application/zip");
    expect(blob.size).toBe(3);
    expect(document.querySelector("a[download]")).toBeNull();

    vi.advanceTimersByTime(9999);
    expect(revoked).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(revoked).toHaveBeenCalledWith("blob:fake");
    click.mockRestore();
  });

  it("keeps the native context menu and installs no close handler", async () => {
    const b = await loadBridge();
    b.suppressContextMenu();
    b.installCloseHandler();
    const event = new MouseEvent("contextmenu", {
      bubbles: true,
      cancelable: true,
    });
    document.body.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(false);
  });
});
