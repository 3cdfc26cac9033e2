import {
  act,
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
import { EventDetails, type EventDetailsProps } from "./EventDetails";

pinTimeZone("Europe/Berlin");

const NOW = Date.parse("2025-06-10T12:00:00Z");

beforeEach(() => {
  vi.useFakeTimers({
    toFake: ["Date", "setTimeout", "clearTimeout", "setInterval"],
  });
  vi.setSystemTime(NOW);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const actions = (me: string): EventCardActions => ({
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
});

const open = (e: Event, over: Partial<EventDetailsProps> = {}) => {
  const props: EventDetailsProps = {
    e,
    a: actions("owner"),
    canManage: true,
    onClose: vi.fn(),
    onEdit: vi.fn(),
    onNudge: vi.fn(),
    onStart: vi.fn(),
    onCancel: vi.fn(),
    onLate: vi.fn(),
    onCall: vi.fn(),
    invited: ["owner", "a", "b", "c"],
    inChannelIds: [],
    ...over,
  };
  render(<EventDetails {...props} />);
  return props;
};

const planned = eventRecord({
  starts_at: "2025-06-10T18:00:00Z",
  answers: yesAnswers("a"),
});
const live = { ...planned, state: "live" as const };

describe("EventDetails", () => {
  it("shows the organiser's side who has not answered and lets them remind; others see neither", () => {
    const props = open(planned);
    expect(
      screen.getByRole("region", { name: "Не ответили" }),
    ).toHaveTextContent("Не ответили 3OWNER (вы) организаторBC");
    expect(screen.getByText("4 человека")).toBeInTheDocument();
    fireEvent.click(
      screen.getByRole("button", { name: "Напомнить не ответившим" }),
    );
    expect(props.onNudge).toHaveBeenCalledTimes(1);
    cleanup();
    open(planned, { a: actions("b"), canManage: false });
    expect(screen.queryByRole("region", { name: "Не ответили" })).toBeNull();
    expect(screen.queryByRole("button", { name: "Начать сейчас" })).toBeNull();
  });

  it("cannot remind when everyone answered", () => {
    open(planned, { invited: ["a"] });
    expect(
      screen.getByRole("button", { name: "Напомнить не ответившим" }),
    ).toBeDisabled();
  });

  it("offers «Опоздаю» once to someone seated, and shows the lateness to all", () => {
    const props = open(planned, { a: actions("a") });
    fireEvent.click(screen.getByRole("button", { name: "Опоздаю на 10 мин" }));
    expect(props.onLate).toHaveBeenCalledTimes(1);
    cleanup();
    const late = {
      ...planned,
      answers: planned.answers.map((x) => ({ ...x, late_min: 10 })),
    };
    open(late, { a: actions("a") });
    expect(
      screen.queryByRole("button", { name: "Опоздаю на 10 мин" }),
    ).toBeNull();
    expect(screen.getByRole("region", { name: "Идут" })).toHaveTextContent(
      "опоздает на 10 мин",
    );
  });

  it("while live calls those not in the channel, and a call rests for half a minute", () => {
    const props = open(live, { inChannelIds: ["c"] });
    expect(screen.queryByRole("button", { name: "Изменить" })).toBeNull();
    const silent = screen.getByRole("region", { name: "Не ответили" });
    expect(within(silent).getByText("C").parentElement).toHaveTextContent(
      "в канале",
    );
    const going = screen.getByRole("region", { name: "Идут" });
    fireEvent.click(within(going).getByRole("button", { name: "Позвать" }));
    expect(props.onCall).toHaveBeenCalledWith("a");
    expect(within(going).getByText("Позвали")).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(30_000));
    expect(
      within(going).getByRole("button", { name: "Позвать" }),
    ).toBeInTheDocument();
    // Never the user themself.
    expect(
      within(silent).getAllByRole("button", { name: "Позвать" }),
    ).toHaveLength(1);
  });

  it("notes the organiser's own clock only when it differs from the viewer's", () => {
    const repeat = { weekdays: [1], every_weeks: 1 as const, until: null };
    open({ ...planned, repeat: { ...repeat, tz_offset_min: 180 } });
    expect(
      screen.getByText("у организатора 21:00 по его времени"),
    ).toBeInTheDocument();
    cleanup();
    open({ ...planned, repeat: { ...repeat, tz_offset_min: 120 } });
    expect(screen.queryByText(/у организатора/)).toBeNull();
  });
});
