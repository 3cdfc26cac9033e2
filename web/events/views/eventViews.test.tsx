import {
  cleanup,
  fireEvent,
  render,
  screen,
  within,
} from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Event } from "../../core/records/events";
import type { EventCardActions } from "../controller/useEventsController";
import { eventRecord, yesAnswers } from "../testing/eventRecord";
import { pinTimeZone } from "../testing/pinTimeZone";
import { AnswerButtons } from "./AnswerButtons";
import { EventCard } from "./EventCard";

pinTimeZone("Europe/Berlin");

const NOW = Date.parse("2025-06-10T12:00:00Z");
const START = "2025-06-10T18:00:00Z";

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(NOW);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const actions = (
  me: string,
  over: Partial<EventCardActions> = {},
): EventCardActions => ({
  me,
  who: (id) =>
    ({ id, display_name: id.toUpperCase() }) as ReturnType<
      EventCardActions["who"]
    >,
  channelName: () => "Общий",
  onAnswer: vi.fn(),
  onOpen: vi.fn(),
  onJoin: vi.fn(),
  inChannel: () => false,
  canAnswer: () => true,
  ...over,
});

const came = (e: Event, ...ids: string[]) => ({
  ...e,
  answers: e.answers.map((a) => ({ ...a, came: ids.includes(a.user_id) })),
});

describe("EventCard by phase", () => {
  it("a full event shows a full bar and offers others a place on the waiting list", () => {
    const e = eventRecord({
      starts_at: START,
      cap: 5,
      answers: yesAnswers("a", "b", "c", "d", "e"),
    });
    const { container } = render(<EventCard e={e} a={actions("zoe")} />);
    expect(container.querySelector(".ev-bar")).toHaveClass("is-full");
    expect(container.querySelector(".ev-fill")).toHaveTextContent(
      "5 из 5 Мест нет, дальше запас",
    );
    expect(screen.getByRole("button", { name: "В запас" })).toHaveAttribute(
      "data-k",
      "yes",
    );
  });

  it.each([
    ["with a cap, out of the cap", 4, "Пришли 1 из 4"],
    ["without a cap, out of those going", 0, "Пришли 1 из 2"],
  ])("a past event %s only says who came", (_what, cap, text) => {
    const e = came(
      eventRecord({
        starts_at: "2025-06-09T18:00:00Z",
        cap,
        state: "past",
        answers: yesAnswers("a", "b"),
      }),
      "a",
    );
    const { container } = render(<EventCard e={e} a={actions("zoe")} />);
    expect(container.querySelector(".ev-card")).toHaveClass("is-done");
    expect(container.querySelector(".ev-came")).toHaveTextContent(text);
    expect(screen.queryByRole("group")).toBeNull();
  });

  it("a cancelled event gives its reason and takes no answers", () => {
    const e = eventRecord({
      starts_at: START,
      state: "off",
      cancel_reason: "LAN",
    });
    const { container } = render(<EventCard e={e} a={actions("zoe")} />);
    expect(container.querySelector(".ev-card")).toHaveClass("is-off");
    expect(screen.getByText("Причина: LAN")).toBeInTheDocument();
    expect(screen.queryByRole("group")).toBeNull();
  });

  it("a name with markup shows as text and the waiting place counts from 1", () => {
    const name = "<img src=x onerror=alert(1)>";
    const e = eventRecord({
      name,
      starts_at: START,
      cap: 1,
      answers: yesAnswers("a", "zoe"),
    });
    const { container } = render(<EventCard e={e} a={actions("zoe")} />);
    expect(screen.getByRole("button", { name })).toBeInTheDocument();
    expect(container.querySelector('img[src="x"]')).toBeNull();
    expect(container.querySelector(".ev-res")).toHaveTextContent(
      "В запасе, 1-й",
    );
  });

  it("those not invited see why they cannot answer", () => {
    render(
      <EventCard
        e={eventRecord({ starts_at: START })}
        a={actions("zoe", { canAnswer: () => false })}
      />,
    );
    expect(screen.getByText("Только для приглашённых")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Иду" })).toBeNull();
  });
});

describe("AnswerButtons", () => {
  it.each([
    ["without an answer", []],
    [
      "with an answer of a kind this client does not know",
      [{ user_id: "zoe", answer: "later", answered_at: START }],
    ],
  ])("%s a single button answers yes", (_, answers) => {
    const onAnswer = vi.fn();
    const e = eventRecord({ starts_at: START });
    render(
      <AnswerButtons
        e={{ ...e, answers: answers as typeof e.answers }}
        me="zoe"
        onAnswer={onAnswer}
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "Иду" }));
    expect(onAnswer).toHaveBeenCalledWith("yes");
  });

  it("the answer opens a choice that Escape closes, returning focus to it", () => {
    const onAnswer = vi.fn();
    const e = eventRecord({ starts_at: START, answers: yesAnswers("zoe") });
    render(<AnswerButtons e={e} me="zoe" onAnswer={onAnswer} />);
    const mine = screen.getByRole("button", {
      name: "Ваш ответ: Иду, изменить",
    });
    fireEvent.click(mine);
    const pop = screen.getByRole("dialog", { name: "Изменить ответ" });
    // The current answer again does nothing.
    fireEvent.click(within(pop).getByRole("button", { name: "Иду" }));
    expect(onAnswer).not.toHaveBeenCalled();
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(mine).toHaveFocus();
    fireEvent.click(mine);
    fireEvent.click(screen.getByRole("button", { name: "Не иду" }));
    expect(onAnswer).toHaveBeenCalledWith("no");
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
