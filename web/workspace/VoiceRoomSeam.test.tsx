import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Channel } from "../core/records/communities";
import type { VoiceEngine, VoiceState } from "../voice";
import { VoiceRoomSeam } from "./VoiceRoomSeam";

afterEach(cleanup);

const channel = { id: "ch1", name: "Общий" } as Channel;

function showRoom(error: string | null) {
  const clearError = vi.fn();
  const voice = {
    state: {
      micEnabled: true,
      deafened: false,
      participants: [],
      error,
    } as unknown as VoiceState,
    clearError,
    toggleMic: vi.fn(),
    toggleDeafen: vi.fn(),
  } as unknown as VoiceEngine;
  render(
    <VoiceRoomSeam
      channel={channel}
      voice={voice}
      people={new Map()}
      onLeave={() => {}}
      end={null}
    />,
  );
  return clearError;
}

describe("the voice room's error banner", () => {
  it.each([
    "Обработка микрофона не включилась: не удалось загрузить RNNoise: 404",
    "Нет доступа к микрофону. Разрешите его в настройках браузера.",
  ])("shows «%s» and hides it through the engine", (text) => {
    const clearError = showRoom(text);
    expect(screen.getByRole("alert")).toHaveTextContent(text);
    fireEvent.click(screen.getByRole("button", { name: "Скрыть" }));
    expect(clearError).toHaveBeenCalledOnce();
  });

  it("is absent without an error", () => {
    showRoom(null);
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
