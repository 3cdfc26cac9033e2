import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
} from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { GatherPromptMode } from "../controller/noticeHandler";
import { eventRecord, yesAnswers } from "../testing/eventRecord";
import { GatherPrompt, type GatherPromptProps } from "./GatherPrompt";

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const open = (
  mode: GatherPromptMode,
  over: Partial<GatherPromptProps> = {},
) => {
  const props: GatherPromptProps = {
    e: eventRecord({ name: "Микс", cap: 5, answers: yesAnswers("a", "b") }),
    mode,
    who: () => null,
    channelName: "Общий",
    hereIds: ["a"],
    currentName: "Штаб",
    onJoin: vi.fn(),
    onLate: vi.fn(),
    onNo: vi.fn(),
    onLater: vi.fn(),
    onClose: vi.fn(),
    onAsk: vi.fn(),
    top: 56,
    ...over,
  };
  render(<GatherPrompt {...props} />);
  return props;
};

describe("GatherPrompt", () => {
  it.each<[GatherPromptMode, string, string, string]>([
    ["call", "Микс начинается", "В канале уже 1 из 2", "Войти"],
    [
      "other",
      "Микс начинается",
      "Вы сейчас в «Штаб». В канале уже 1 из 2",
      "Перейти",
    ],
    [
      "short",
      "Микс: не хватает 3",
      "Начало сейчас, идут 2 из 5. Сбор позовёт сообщество сразу в «Общий»",
      "Начать так",
    ],
    ["auto", "Микс начинается", "В канале уже 1 из 2", "Войти сейчас"],
  ])(
    "in mode %s it reads %j, %j and focuses %j",
    (mode, title, line, focused) => {
      open(mode);
      expect(
        screen.getByRole("alertdialog", { name: title }),
      ).toHaveTextContent(line);
      expect(screen.getByRole("button", { name: focused })).toHaveFocus();
    },
  );

  it("counts down ten seconds in lit cells and joins exactly once", () => {
    const props = open("auto");
    expect(screen.getByRole("timer")).toHaveTextContent(
      "Заходим в «Общий» через 10 с",
    );
    act(() => vi.advanceTimersByTime(4_000));
    expect(screen.getByRole("timer")).toHaveTextContent("через 6 с");
    expect(document.querySelectorAll(".ev-gather-cells .is-lit")).toHaveLength(
      6,
    );
    expect(props.onJoin).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(6_000));
    act(() => vi.advanceTimersByTime(5_000));
    expect(props.onJoin).toHaveBeenCalledTimes(1);
    expect(document.querySelectorAll(".ev-gather-cells .is-lit")).toHaveLength(
      0,
    );
  });

  it.each<[string, keyof GatherPromptProps]>([
    ["Не смогу", "onNo"],
    ["Опоздаю на 10 мин", "onLate"],
    ["Закрыть, останется строка сверху", "onClose"],
  ])("«%s» calls %s", (label, handler) => {
    const props = open("call");
    fireEvent.click(screen.getByRole("button", { name: label }));
    expect(props[handler]).toHaveBeenCalledTimes(1);
  });

  it("Escape closes it, and a short one offers to gather more", () => {
    const props = open("short");
    fireEvent.keyDown(screen.getByRole("button", { name: "Начать так" }), {
      key: "Escape",
    });
    expect(props.onClose).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole("button", { name: "Объявить сбор" }));
    expect(props.onAsk).toHaveBeenCalledTimes(1);
  });

  it("shows names as text, never as markup", () => {
    open("call", {
      e: eventRecord({ name: "<img src=x onerror=alert(1)>" }),
    });
    expect(
      screen.getByRole("alertdialog", {
        name: "<img src=x onerror=alert(1)> начинается",
      }),
    ).toBeInTheDocument();
    expect(document.querySelector(".ev-gather img[src=x]")).toBeNull();
  });
});
