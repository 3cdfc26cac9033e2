import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { VoiceRoom } from "./VoiceRoom";

afterEach(cleanup);

const voice = {
  state: { inputMode: "voice", pttActive: false, error: null },
  levels: { subscribe: () => () => {}, get: () => undefined },
  setParticipantVolume: vi.fn(),
  clearError: vi.fn(),
} as unknown as VoiceEngine;

function room(props: Partial<Parameters<typeof VoiceRoom>[0]>) {
  render(
    <VoiceRoom
      voice={voice}
      channelName="Общий"
      participants={[]}
      people={new Map()}
      onOpenSettings={vi.fn()}
      {...props}
    />,
  );
  return screen.queryByRole("button", { name: "Окно «в игре»" });
}

describe("the room's in-game window button", () => {
  it.each([
    ["on the web", {}, false],
    ["on the desktop", { overlay: { open: false, toggle: vi.fn() } }, true],
    [
      "on the desktop with the dock carrying it",
      { overlay: { open: false, toggle: vi.fn() }, overlayInDock: true },
      false,
    ],
  ])("%s is shown: %s", (_, props, shown) => {
    expect(room(props) !== null).toBe(shown);
  });

  it("asks for the opposite of its state and says what a press does", async () => {
    const toggle = vi.fn();
    const button = room({ overlay: { open: true, toggle } })!;
    expect(button).toHaveAttribute("aria-pressed", "true");
    expect(button).toHaveAttribute("data-tip", "Убрать окно «в игре»");
    await userEvent.click(button);
    expect(toggle).toHaveBeenCalledWith(false);
  });
});
