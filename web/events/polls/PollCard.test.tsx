import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
} from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Poll } from "../../core/records/events";
import { pollRecord } from "../testing/eventRecord";
import type { PollCardActions } from "./pollActions";
import { PollCard } from "./PollCard";

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const options = [
  {
    id: "o1",
    text: "Dust",
    at: null,
    count: 1,
    cant_count: 0,
    voters: ["vera"],
  },
  {
    id: "o2",
    text: "<b>Mirage</b>",
    at: null,
    count: 3,
    cant_count: 0,
    voters: [],
  },
];

const actions = (me: string): PollCardActions => ({
  me,
  who: () => null,
  event: () => null,
  onOpenEvent: vi.fn(),
  onVote: vi.fn(),
  onClose: vi.fn(),
  onAssign: vi.fn(),
});

const shows = (poll: Poll, me: string) => {
  const { container } = render(<PollCard poll={poll} a={actions(me)} />);
  return container.querySelectorAll(".ev-pl-pct").length > 0;
};

describe("PollCard", () => {
  it.each<[string, Partial<Poll>, string, boolean]>([
    ["a reader before voting", {}, "boris", false],
    ["a reader after voting", { mine: ["o1"] }, "boris", true],
    ["its author at once", {}, "a", true],
    ["everyone once closed", { closed: true }, "boris", true],
  ])("results show to %s: %s", (_who, over, me, revealed) => {
    expect(shows(pollRecord({ options, ...over }), me)).toBe(revealed);
  });

  it("a click votes, a click on the user's own vote takes it back", () => {
    const a = actions("boris");
    const poll = pollRecord({ options, mine: ["o1"] });
    render(<PollCard poll={poll} a={a} />);
    fireEvent.click(screen.getByRole("button", { name: /Dust/ }));
    fireEvent.click(screen.getByRole("button", { name: /Mirage/ }));
    expect(a.onVote).toHaveBeenNthCalledWith(1, poll, "o1", null);
    expect(a.onVote).toHaveBeenNthCalledWith(2, poll, "o2", true);
    expect(screen.getByText("<b>Mirage</b>")).toBeInTheDocument();
  });

  it("a closed poll marks the winner and takes no votes; only the author of an open one may close it", () => {
    render(
      <PollCard
        poll={pollRecord({ options, closed: true })}
        a={actions("a")}
      />,
    );
    expect(screen.getByRole("button", { name: /Mirage/ })).toHaveClass(
      "is-win",
    );
    expect(screen.getByRole("button", { name: /Dust/ })).toBeDisabled();
    expect(screen.queryByRole("button", { name: "Закрыть опрос" })).toBeNull();
    cleanup();
    render(<PollCard poll={pollRecord({ options })} a={actions("a")} />);
    expect(
      screen.getByRole("button", { name: "Закрыть опрос" }),
    ).toBeInTheDocument();
  });

  it("a poll reaching its deadline shows closed at that moment, before the service says so", () => {
    vi.useFakeTimers({ now: Date.parse("2025-06-10T18:00:00.000Z") });
    const poll = pollRecord({
      options,
      closes_at: "2025-06-10T18:01:00.000Z",
    });
    render(<PollCard poll={poll} a={actions("boris")} />);
    const dust = screen.getByRole("button", { name: /Dust/ });
    expect(dust).toBeEnabled();
    expect(screen.queryByText("Опрос закрыт")).toBeNull();
    act(() => void vi.advanceTimersByTime(60_000));
    expect(dust).toBeDisabled();
    expect(screen.getByText("Опрос закрыт")).toBeInTheDocument();
    // Closed, so the results show to everyone.
    expect(screen.getByRole("button", { name: /Mirage/ })).toHaveClass(
      "is-win",
    );
  });
});
