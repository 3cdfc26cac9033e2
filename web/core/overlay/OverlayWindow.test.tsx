import { act, cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { motionEnabled } from "../../kit";
import type { OverlayReadyAsk, OverlayState } from "../bridge";
import { installFakeShell, type FakeShell } from "../bridge/fakeShell";

let shell: FakeShell;

async function mountOverlay() {
  vi.resetModules();
  const { OverlayWindow } = await import("./OverlayWindow");
  const view = render(<OverlayWindow />);
  await act(async () => {});
  return view;
}

const sentActions = () =>
  shell.calls
    .filter((c) => c.name === "emitTo")
    .map((c) => (c.args as { payload: unknown }).payload);

const member = (over: Partial<OverlayState["members"][number]>) => ({
  identity: "a",
  name: "Алиса",
  isSpeaking: false,
  micEnabled: true,
  deafened: false,
  isLocal: false,
  ...over,
});

const state = (over: Partial<OverlayState> = {}): OverlayState => ({
  members: [],
  micEnabled: true,
  deafened: false,
  pttMode: false,
  ...over,
});

beforeEach(() => {
  shell = installFakeShell("overlay");
});
afterEach(() => {
  cleanup();
  shell.uninstall();
});

describe("the overlay window", () => {
  it("switches motion off for its page, even in the trial design", async () => {
    document.documentElement.setAttribute("data-design", "v2-light");
    expect(motionEnabled()).toBe(true);
    await mountOverlay();
    expect(document.documentElement).toHaveAttribute("data-motion", "off");
    expect(motionEnabled()).toBe(false);
    document.documentElement.removeAttribute("data-motion");
    document.documentElement.removeAttribute("data-design");
  });

  it("waits for voice, then asks the main page for the state once it can hear it", async () => {
    await mountOverlay();
    expect(screen.getByText("Ожидание голосового канала…")).toBeInTheDocument();
    expect(sentActions()).toEqual(["ready"]);
    expect(shell.listeners("overlay-state")).toBe(1);
  });

  it("shows who speaks and who is silenced; a deafened and muted person shows only the headphones", async () => {
    await mountOverlay();
    act(() =>
      shell.emit(
        "overlay-state",
        state({
          members: [
            member({ identity: "a", isLocal: true, isSpeaking: true }),
            member({
              identity: "b",
              name: "Борис",
              micEnabled: false,
              deafened: true,
            }),
            member({ identity: "c", name: "Вера", micEnabled: false }),
          ],
        }),
      ),
    );
    const rows = screen.getAllByRole("listitem");
    expect(rows.map((r) => r.textContent)).toEqual([
      "Алиса (вы)",
      "Борис",
      "Вера",
    ]);
    expect(rows[0]).toHaveClass("is-speaking");
    expect(
      screen.getAllByRole("img").map((i) => i.getAttribute("aria-label")),
    ).toEqual(["звук выключен", "микрофон выключен"]);
  });

  it.each([
    [state(), "Мик. вкл", false, "button"],
    [state({ micEnabled: false }), "Мик. выкл", false, "button button-danger"],
    [state({ pttMode: true }), "Рация", true, "button"],
  ])("microphone button for %o", async (s, text, disabled, className) => {
    await mountOverlay();
    act(() => shell.emit("overlay-state", s));
    const button = screen.getByRole("button", { name: text });
    expect(button).toHaveProperty("disabled", disabled);
    expect(button.className).toBe(className);
  });

  it("drags the window by its header and the title «В игре», not by the close button", async () => {
    await mountOverlay();
    // The shell starts a drag only for a pressed element that itself carries the mark.
    const header = document.querySelector(".overlay-header")!;
    expect(header).toHaveAttribute("data-drag-region");
    expect(screen.getByText("В игре")).toHaveAttribute("data-drag-region");
    expect(
      screen.getByRole("button", { name: "Закрыть окно «в игре»" }),
    ).not.toHaveAttribute("data-drag-region");
  });

  it("sends the switches and the close", async () => {
    await mountOverlay();
    act(() => shell.emit("overlay-state", state({ deafened: true })));
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Мик. вкл" }));
    await user.click(screen.getByRole("button", { name: "Звук выкл" }));
    await user.click(
      screen.getByRole("button", { name: "Закрыть окно «в игре»" }),
    );
    expect(sentActions()).toEqual([
      "ready",
      "toggleMic",
      "toggleDeafen",
      "close",
    ]);
  });

  it("shows a ready check with its clock and answers", async () => {
    const ask: OverlayReadyAsk = {
      title: "Собираемся",
      state: "ask",
      secondsLeft: 65,
      lit: 12,
      red: true,
      keys: { ready: "F5", notReady: null },
    };
    await mountOverlay();
    act(() => {
      shell.emit("overlay-state", state({ members: [member({})] }));
      shell.emit("overlay-ready", { ask, marks: { a: "ready" } });
    });
    const card = screen.getByRole("region", { name: "Проверка готовности" });
    expect(card).toHaveTextContent("1:05");
    expect(card.querySelectorAll(".ready-clock .is-lit")).toHaveLength(12);
    expect(document.querySelector(".ready-mark.is-ready")).not.toBeNull();
    await userEvent
      .setup()
      .click(screen.getByRole("button", { name: "Готов F5" }));
    expect(sentActions()).toContain("readyYes");
    expect(
      screen.getByRole("button", { name: "Не готов" }),
    ).toBeInTheDocument();
  });

  it.each([
    ["a member named like an object key", "constructor", { a: "ready" }],
    ["a mark named like an object key", "a", { a: "constructor" }],
    ["an unknown mark", "a", { a: "maybe" }],
  ])("%s shows no ready mark", async (_, identity, marks) => {
    await mountOverlay();
    act(() => {
      shell.emit("overlay-state", state({ members: [member({ identity })] }));
      shell.emit("overlay-ready", { ask: null, marks });
    });
    expect(screen.getByText("Алиса")).toBeInTheDocument();
    expect(document.querySelector(".ready-mark")).toBeNull();
  });

  it("removes its listeners when it goes", async () => {
    const view = await mountOverlay();
    view.unmount();
    expect(shell.listeners("overlay-state")).toBe(0);
    expect(shell.listeners("overlay-ready")).toBe(0);
  });
});
