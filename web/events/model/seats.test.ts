import { describe, expect, it } from "vitest";
import { pinTimeZone } from "../testing/pinTimeZone";
import { eventRecord, yesAnswers } from "../testing/eventRecord";
import {
  goingAnswers,
  seatedUserIds,
  seatsText,
  seatStatusText,
  waitingOrder,
  waitingPosition,
  wouldWait,
} from "./seats";

pinTimeZone("Europe/Berlin");

const six = yesAnswers("u1", "u2", "u3", "u4", "u5", "u6");
const names = (id: string) => ({ u6: "Вера" })[id] ?? "?";

describe("seat order", () => {
  it.each([
    {
      title:
        "cap 5 and six yes answers seat the first five and leave the sixth waiting",
      event: eventRecord({ cap: 5, answers: six }),
      seated: ["u1", "u2", "u3", "u4", "u5"],
      waiting: ["u6"],
      status: "Мест нет, в запасе 1",
    },
    {
      title:
        "a held seat counts against the cap and puts its holder first in line",
      event: eventRecord({
        cap: 5,
        answers: six,
        held_for: "u6",
        held_until: "2025-06-10T17:45:00.000Z",
      }),
      seated: ["u1", "u2", "u3", "u4"],
      waiting: ["u6", "u5"],
      status: "1 место держим за Вера до 19:45",
    },
    {
      title: "without a cap everyone going is seated and nobody waits",
      event: eventRecord({ cap: 0, answers: six }),
      seated: ["u1", "u2", "u3", "u4", "u5", "u6"],
      waiting: [],
      status: "идут 6",
    },
    {
      title: "free seats are counted in words",
      event: eventRecord({ cap: 8, answers: yesAnswers("u1", "u2", "u3") }),
      seated: ["u1", "u2", "u3"],
      waiting: [],
      status: "5 мест свободно",
    },
    {
      title:
        "a full event with nobody waiting says the next go to the waiting list",
      event: eventRecord({ cap: 2, answers: yesAnswers("u1", "u2") }),
      seated: ["u1", "u2"],
      waiting: [],
      status: "Мест нет, дальше запас",
    },
  ])("$title", ({ event, seated, waiting, status }) => {
    expect(seatedUserIds(event)).toEqual(seated);
    expect(waitingOrder(event)).toEqual(waiting);
    expect(seatStatusText(event, names, "me")).toBe(status);
  });

  it("the holder of a held seat reads it as held for them", () => {
    const event = eventRecord({
      cap: 5,
      answers: six,
      held_for: "u6",
      held_until: "2025-06-10T17:45:00.000Z",
    });
    expect(seatStatusText(event, names, "u6")).toBe(
      "1 место держим за вами до 19:45",
    );
    expect(waitingPosition(event, "u6")).toBe(0);
    expect(waitingPosition(event, "u1")).toBe(-1);
  });

  it("equal answer times keep the service's order, later times go after", () => {
    const [a, b, c] = yesAnswers("a", "b", "c");
    const event = eventRecord({
      answers: [{ ...c, answered_at: a.answered_at }, b, a],
    });
    expect(goingAnswers(event)).toEqual(["c", "a", "b"]);
  });

  it.each([
    [0, "идут 0"],
    [1, "идёт 1"],
    [2, "идут 2"],
    [5, "идут 5"],
  ])("without a cap %i going reads %s", (n, text) => {
    const ids = Array.from({ length: n }, (_, i) => `u${i}`);
    expect(seatsText(eventRecord({ answers: yesAnswers(...ids) }))).toBe(text);
  });

  it.each([
    { cap: 0, answers: six, who: "x", waits: false },
    { cap: 6, answers: six, who: "x", waits: true },
    { cap: 6, answers: six, who: "u1", waits: false },
    { cap: 7, answers: six, who: "x", waits: false },
  ])(
    "wouldWait with cap $cap for $who is $waits",
    ({ cap, answers, who, waits }) => {
      expect(wouldWait(eventRecord({ cap, answers }), who)).toBe(waits);
    },
  );
});
