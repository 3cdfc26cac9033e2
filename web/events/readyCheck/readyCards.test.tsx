import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ReadyAnswerCard, type ReadyKeys } from "./ReadyAnswerCard";
import { READY_STALE_MS, type ReadyCheckView } from "./readyCheckTracker";
import { ReadyClock } from "./ReadyClock";
import { ReadyStartButton } from "./ReadyStartButton";
import { ReadyStatusCard } from "./ReadyStatusCard";
import {
  allReadyCheck,
  cancelledCheck,
  readyCheckOf,
  readyViewOf,
} from "./testReadyCheck";

afterEach(cleanup);

const running = readyCheckOf();
const ended = readyCheckOf({ done: true });
const allReady = allReadyCheck();
const cancelled = cancelledCheck();

function statusCard(view: ReadyCheckView, canManage: boolean, me = "me") {
  const actions = { onCancel: vi.fn(), onAgain: vi.fn(), onClose: vi.fn() };
  const { container } = render(
    <ReadyStatusCard
      view={view}
      meId={me}
      canManage={canManage}
      {...actions}
    />,
  );
  const card = container.querySelector(".ready-strip")!;
  const buttons = [...card.querySelectorAll("button")].map(
    (b) => b.textContent,
  );
  return { card, buttons, actions };
}

describe("ReadyStatusCard", () => {
  it.each([
    [
      "running, for the starter",
      readyViewOf([running], 0, "boss"),
      true,
      ["Проверка готовности", "Запустили вы", "Готовы 1 из 3 · ждём 2"],
      ["Отменить"],
    ],
    [
      "running, for a manager",
      readyViewOf([running]),
      true,
      ["Проверка готовности", "Запустил Борис"],
      ["Отменить"],
    ],
    [
      "running, for the others",
      readyViewOf([readyCheckOf({ states: { vera: "not_ready" } })]),
      false,
      ["Готовы 1 из 3", "Не готов 1, ждём 1"],
      [],
    ],
    [
      "all ready",
      readyViewOf([running, allReady], 5_000),
      false,
      ["Все 3 готовы", "За 1 с. Можно начинать"],
      ["Закрыть"],
    ],
    [
      "some missing, for a manager",
      readyViewOf([ended]),
      true,
      ["Готовы 1 из 3", "Не ответили: вы, Вера"],
      ["Спросить ещё раз: 2", "Закрыть"],
    ],
    [
      "some missing, long ago",
      readyViewOf([ended], READY_STALE_MS + 1),
      true,
      ["Готовы 1 из 3"],
      ["Проверить снова", "Закрыть"],
    ],
    [
      "some missing, for the others",
      readyViewOf([ended]),
      false,
      ["Не ответили: вы, Вера"],
      ["Закрыть"],
    ],
    [
      "cancelled",
      readyViewOf([cancelled]),
      false,
      ["Проверка отменена", "Отменил Борис"],
      ["Закрыть"],
    ],
    [
      "cancelled by the user",
      readyViewOf([cancelled], 0, "boss"),
      true,
      ["Вы отменили"],
      ["Закрыть"],
    ],
  ] as const)("%s", (_, view, canManage, texts, buttons) => {
    const shown = statusCard(view, canManage, view.byMe ? "boss" : "me");
    for (const text of texts) expect(shown.card).toHaveTextContent(text);
    expect(shown.buttons).toEqual(buttons);
    expect(shown.card).toHaveClass(`is-${view.status}`);
  });

  it("wires its buttons and reads the result out politely once it has ended", () => {
    const { actions, card } = statusCard(readyViewOf([ended]), true);
    fireEvent.click(
      screen.getByRole("button", { name: "Спросить ещё раз: 2" }),
    );
    fireEvent.click(screen.getByRole("button", { name: "Закрыть" }));
    expect(actions.onAgain).toHaveBeenCalledOnce();
    expect(actions.onClose).toHaveBeenCalledOnce();
    expect(card.querySelector("[aria-live=polite]")).toHaveTextContent(
      "Готовы 1 из 3. Не ответили: вы, Вера",
    );
  });
});

const F_KEYS: ReadyKeys = { ready: "F8", notReady: "F9" };

function answerCard(view: ReadyCheckView, inRoom = true, keys = F_KEYS) {
  const onAnswer = vi.fn();
  const onClose = vi.fn();
  const { container } = render(
    <ReadyAnswerCard
      view={view}
      channelName="Общий"
      inRoom={inRoom}
      keys={keys}
      byAvatar={{ id: "boss", name: "Борис", url: null, pelkin: null }}
      onAnswer={onAnswer}
      onClose={onClose}
    />,
  );
  const card = screen.getByRole("region", { name: "Проверка готовности" });
  const buttons = [...card.querySelectorAll("button")].map(
    (b) => b.textContent,
  );
  const live = container.querySelector("[aria-live=assertive]");
  return { card, buttons, live, onAnswer, onClose };
}

describe("ReadyAnswerCard", () => {
  it.each([
    [
      "ask",
      readyViewOf([running]),
      true,
      "Борис проверяет готовность",
      "Общий. Ответьте, пока идёт время",
      ["Готов F8", "Не готов F9"],
    ],
    [
      "late",
      readyViewOf([running], 21_000),
      true,
      "Борис ждёт ваш ответ",
      "Общий. Ответьте, пока идёт время",
      ["Готов F8", "Не готов F9"],
    ],
    [
      "yes",
      readyViewOf([readyCheckOf({ states: { me: "ready" } })]),
      true,
      "Вы готовы",
      "Передумать можно, пока идёт время",
      ["Я не готов F9"],
    ],
    [
      "yes",
      readyViewOf([readyCheckOf({ states: { me: "ready" } })]),
      false,
      "Вы готовы",
      "Ждём ещё 1",
      ["Я не готов F9"],
    ],
    [
      "yes",
      readyViewOf([
        readyCheckOf({ states: { me: "ready", vera: "not_ready" } }),
      ]),
      false,
      "Вы готовы",
      "Ждём, пока передумают остальные",
      ["Я не готов F9"],
    ],
    [
      "no",
      readyViewOf([readyCheckOf({ states: { me: "not_ready" } })]),
      true,
      "Вы не готовы",
      "Борис видит это. Передумать можно, пока идёт время",
      ["Готов F8"],
    ],
    [
      "all",
      readyViewOf([running, allReady]),
      false,
      "Все готовы",
      "За 1 с. Можно начинать",
      ["Закрыть"],
    ],
    [
      "over",
      readyViewOf([readyCheckOf({ done: true, states: { me: "ready" } })]),
      false,
      "Проверка закончилась",
      "Готовы 2 из 3",
      ["Закрыть"],
    ],
    [
      "out",
      readyViewOf([ended]),
      false,
      "Время вышло",
      "Вы не ответили, Борис видит это в итоге",
      ["Закрыть"],
    ],
    [
      "cancel",
      readyViewOf([cancelled]),
      false,
      "Проверка отменена",
      "Отменил Борис",
      ["Закрыть"],
    ],
  ] as const)(
    "%s (in the room: %s)",
    (state, view, inRoom, title, line, buttons) => {
      const shown = answerCard(view, inRoom);
      expect(shown.card).toHaveClass(`ready-prompt is-${state}`);
      expect(shown.card).toHaveTextContent(title);
      expect(shown.card).toHaveTextContent(line);
      expect(shown.buttons).toEqual(buttons);
    },
  );

  it("answers with its buttons and names the keys aloud while asking", () => {
    const shown = answerCard(readyViewOf([running]));
    fireEvent.click(screen.getByRole("button", { name: "Готов F8" }));
    fireEvent.click(screen.getByRole("button", { name: "Не готов F9" }));
    expect(shown.onAnswer.mock.calls).toEqual([[true], [false]]);
    expect(shown.live).toHaveTextContent(
      "Борис проверяет готовность. F8: готов. F9: не готов.",
    );
  });

  it("leaves unbound keys out, and warns aloud when time runs short", () => {
    const asked = answerCard(readyViewOf([running]), true, {
      ready: "F8",
      notReady: null,
    });
    expect(asked.buttons).toEqual(["Готов F8", "Не готов "]);
    expect(asked.live!.textContent).toBe(
      "Борис проверяет готовность. F8: готов.",
    );
    cleanup();
    expect(answerCard(readyViewOf([running], 21_000)).live).toHaveTextContent(
      "Осталось меньше 10 секунд",
    );
  });
});

describe("ReadyClock", () => {
  it.each([
    [0, 30, "0:30", false],
    [15_000, 15, "0:15", false],
    [25_500, 5, "0:05", true],
    [29_900, 1, "0:01", true],
  ])("at %i ms lights %i cells and reads %s", (at, lit, text, red) => {
    const { container } = render(
      <ReadyClock view={readyViewOf([running], at)} />,
    );
    const clock = container.querySelector(".ready-clock")!;
    expect(clock.querySelectorAll(".is-lit")).toHaveLength(lit);
    expect(clock).toHaveTextContent(text);
    expect(clock.classList.contains("is-red")).toBe(red);
  });
});

describe("ReadyStartButton", () => {
  it("is off with its reason when the user is alone", () => {
    render(<ReadyStartButton alone seconds={30} onStart={vi.fn()} />);
    const button = screen.getByRole("button", { name: "Готовность" });
    expect(button).toBeDisabled();
    expect(button).toHaveAttribute(
      "data-tip",
      "В канале нет никого, кроме вас",
    );
  });

  it("offers the stored length first and starts with the one chosen", () => {
    const onStart = vi.fn();
    render(<ReadyStartButton alone={false} seconds={15} onStart={onStart} />);
    const button = screen.getByRole("button", { name: "Готовность" });
    fireEvent.click(button);
    expect(button).toHaveClass("is-open");
    const pop = screen.getByRole("dialog", { name: "Проверить готовность" });
    expect(screen.getByRole("radio", { name: "15 с" })).toHaveAttribute(
      "aria-checked",
      "true",
    );
    expect(screen.getByRole("radio", { name: "15 с" })).toHaveFocus();
    fireEvent.click(screen.getByRole("radio", { name: "60 с" }));
    fireEvent.click(screen.getByRole("button", { name: "Начать проверку" }));
    expect(onStart).toHaveBeenCalledWith(60);
    expect(pop).not.toBeInTheDocument();
  });

  it("closes on Escape and gives the focus back to the button", () => {
    render(<ReadyStartButton alone={false} seconds={30} onStart={vi.fn()} />);
    const button = screen.getByRole("button", { name: "Готовность" });
    fireEvent.click(button);
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(button).toHaveFocus();
  });
});
