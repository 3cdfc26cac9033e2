import { describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api/apiError";
import { pinTimeZone } from "../testing/pinTimeZone";
import type { ToastOptions } from "../../kit";
import { callMinutesLeft } from "../model";
import { loadEventPrefs, type EventPrefs } from "../prefs/eventPrefs";
import type { EventNotice } from "../store/eventNotices";
import { callRecord, eventRecord, yesAnswers } from "../testing/eventRecord";
import { answerEvent, type AnswerDeps } from "./answerFlow";
import { handleNotice, type NoticeDeps } from "./noticeHandler";

pinTimeZone("Europe/Berlin");

const NOW = Date.parse("2025-06-10T17:35:00.000Z");
// The defaults: nothing is stored in the test page.
const PREFS: EventPrefs = loadEventPrefs();

function noticeDeps(fields: Partial<NoticeDeps> = {}) {
  const toasts: { text: string; options?: ToastOptions }[] = [];
  const deps: NoticeDeps = {
    prefs: PREFS,
    now: NOW,
    meId: "me",
    dnd: false,
    voiceChannelId: null,
    hidden: () => false,
    channelName: () => "Общий",
    toast: (text, options) => void toasts.push({ text, options }),
    cue: vi.fn(),
    attention: vi.fn(),
    notify: vi.fn(),
    remember: vi.fn(),
    setStrip: vi.fn(),
    setPrompt: vi.fn(),
    answer: vi.fn(),
    seat: vi.fn(),
    openDetails: vi.fn(),
    ...fields,
  };
  return { deps, toasts };
}

const notice = (fields: Partial<EventNotice> = {}): EventNotice => ({
  kind: "remind",
  event: eventRecord(),
  remind: "30",
  channelId: "v1",
  ...fields,
});

describe("notices", () => {
  it.each([
    [
      "a 30-minute reminder with remind30 off",
      { remind: "30" },
      { remind30: false },
      null,
    ],
    [
      "a day reminder with remindDay off",
      { remind: "day" },
      { remindDay: false },
      null,
    ],
    [
      "a nudge whatever the switches",
      { remind: "nudge" },
      { remind30: false, remindDay: false },
      "Ответьте на «Тренировка»",
    ],
    ["a 30-minute reminder", { remind: "30" }, {}, "Тренировка в 20:00"],
  ])("%s", (_, fields, prefs, title) => {
    const { deps, toasts } = noticeDeps({ prefs: { ...PREFS, ...prefs } });
    handleNotice(notice(fields), deps);
    expect(toasts.map((t) => t.options?.title ?? null)).toEqual(
      title ? [title] : [],
    );
    expect(deps.attention).toHaveBeenCalledTimes(title ? 1 : 0);
  });

  it("a reminder texts the start with a capital and the place", () => {
    const { deps, toasts } = noticeDeps();
    handleNotice(notice(), deps);
    expect(toasts[0].text).toBe("Через 25 мин, «Общий»");
    expect(toasts[0].options?.action?.label).toBe("Иду");
  });

  it("while the window is away a reminder becomes a desktop notification, remembered", () => {
    const { deps } = noticeDeps({ hidden: () => true });
    handleNotice(notice(), deps);
    expect(deps.notify).toHaveBeenCalledWith(
      "Тренировка в 20:00",
      "Через 25 мин, «Общий»",
    );
    expect(deps.remember).toHaveBeenCalledWith("ev1");
  });

  const own = eventRecord({
    created_by: "me",
    cap: 10,
    answers: yesAnswers("a", "b", "c", "d", "e", "f", "g"),
  });
  it.each([
    [
      "do not disturb sets only the strip",
      { dnd: true },
      notice({ kind: "gather" }),
      null,
    ],
    [
      "in the event's channel only the strip",
      { voiceChannelId: "v1" },
      notice({ kind: "gather" }),
      null,
    ],
    [
      "the organiser short of people, in another channel",
      { voiceChannelId: "v9" },
      notice({ kind: "gather", event: own }),
      "short",
    ],
    [
      "in another channel",
      { voiceChannelId: "v9" },
      notice({ kind: "gather" }),
      "other",
    ],
    [
      "with auto-join on",
      { prefs: { ...PREFS, autojoin: true } },
      notice({ kind: "gather" }),
      "auto",
    ],
    ["otherwise it asks", {}, notice({ kind: "gather" }), "call"],
  ])("gather: %s", (_, fields, n, mode) => {
    const { deps } = noticeDeps(fields as Partial<NoticeDeps>);
    handleNotice(n, deps);
    expect(deps.setStrip).toHaveBeenCalledWith(n.event.id);
    if (mode)
      expect(deps.setPrompt).toHaveBeenCalledWith({ id: n.event.id, mode });
    else expect(deps.setPrompt).not.toHaveBeenCalled();
    expect(deps.cue).toHaveBeenCalledTimes(mode ? 1 : 0);
  });

  it("a held seat offers the seat until the hold ends and says whose it is once taken", async () => {
    const held = eventRecord({
      cap: 2,
      answers: yesAnswers("a", "me"),
      held_for: "me",
      held_until: "2025-06-10T17:45:00.000Z",
    });
    const seated = { ...held, held_for: null, held_until: null };
    const { deps, toasts } = noticeDeps({ seat: vi.fn(async () => seated) });
    handleNotice(notice({ kind: "seat", event: held }), deps);
    expect(toasts[0]).toMatchObject({
      text: "Держим его за вами до 19:45, потом отдадим следующему",
      options: {
        title: "Освободилось место на Тренировка в 20:00",
        duration: 600_000,
      },
    });
    toasts[0].options!.action!.onClick();
    await vi.waitFor(() => expect(toasts).toHaveLength(2));
    expect(toasts[1]).toMatchObject({
      text: "Тренировка, 2 из 2",
      options: { title: "Место ваше" },
    });
  });
});

describe("answering yes", () => {
  function answerDeps(fields: Partial<AnswerDeps> = {}) {
    const toasts: { text: string; options?: ToastOptions }[] = [];
    const later: (() => void)[] = [];
    const deps: AnswerDeps = {
      meId: "me",
      answer: vi.fn(async (id: string) =>
        eventRecord({ id, answers: yesAnswers("me") }),
      ),
      mine: () => [],
      prefs: () => PREFS,
      setPrefs: vi.fn(),
      shown: () => false,
      channelName: () => "Общий",
      toast: (text, options) => void toasts.push({ text, options }),
      later: (fn) => void later.push(fn),
      ...fields,
    };
    return { deps, toasts, later };
  }

  it("an overlap with another yes is told instead of the auto-join offer", async () => {
    const other = eventRecord({
      id: "other",
      name: "Матч",
      answers: yesAnswers("me"),
    });
    const { deps, toasts, later } = answerDeps({ mine: () => [other] });
    await answerEvent(eventRecord(), "yes", deps);
    expect(toasts).toEqual([
      {
        text: "У вас в это время «Матч», 20:00–21:00",
        options: expect.objectContaining({ title: "Пересекается по времени" }),
      },
    ]);
    expect(later).toEqual([]);
    expect(deps.setPrefs).not.toHaveBeenCalled();
  });

  it("without an overlap the auto-join offer comes once and is marked offered", async () => {
    const { deps, toasts, later } = answerDeps();
    await answerEvent(eventRecord(), "yes", deps);
    expect(deps.setPrefs).toHaveBeenCalledWith({ offered: true });
    later.forEach((fn) => fn());
    expect(toasts[0].options?.title).toBe("Заходить в голос самому?");
    const offered = answerDeps({ prefs: () => ({ ...PREFS, offered: true }) });
    await answerEvent(eventRecord(), "yes", offered.deps);
    expect(offered.later).toEqual([]);
  });

  it.each([
    [
      "the service's text",
      new ApiError("Мероприятие отменили", 409),
      "Мероприятие отменили",
    ],
    [
      "the fallback for a failure of its own",
      new Error("x"),
      "Ответ не сохранился",
    ],
  ])("a failed answer shows %s", async (_, failure, text) => {
    const { deps, toasts } = answerDeps({
      answer: vi.fn(async () => Promise.reject(failure)),
    });
    await answerEvent(eventRecord(), "yes", deps);
    expect(toasts).toEqual([{ text, options: { kind: "error" } }]);
  });
});

describe("call minutes", () => {
  it("trust the service's clock: 5 minutes left on a record 2 minutes behind stays 5", () => {
    const call = callRecord({
      now: "2025-06-10T18:00:00.000Z",
      expires_at: "2025-06-10T18:05:00.000Z",
    });
    const arrived = Date.parse("2025-06-10T18:02:00.000Z");
    expect(callMinutesLeft(call, arrived, arrived)).toBe(5);
    expect(callMinutesLeft(call, arrived, arrived + 6 * 60_000)).toBe(0);
  });
});
