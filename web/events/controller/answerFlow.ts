import type { ToastOptions } from "../../kit";
import type { Event, EventAnswerKind } from "../../core/records/events";
import type { EventPrefs } from "../prefs/eventPrefs";
import {
  answerOf,
  durationOf,
  overlappingEvents,
  timeRangeText,
  waitingPosition,
} from "../model";
import { eventToastError } from "./eventToastError";

// Answering an event, and what the answer tells the user: a clash with another event they
// go to, a place on the waiting list, or (once) the offer to join voice by itself.

export interface AnswerDeps {
  meId: string;
  answer: (eventId: string, answer: EventAnswerKind) => Promise<Event>;
  /** The user's own events, as the store last had them. */
  mine: () => readonly Event[];
  prefs: () => EventPrefs;
  setPrefs: (change: Partial<EventPrefs>) => void;
  /** A card or a row of the event is on screen. */
  shown: (eventId: string) => boolean;
  channelName: (channelId: string | null) => string;
  toast: (text: string, options?: ToastOptions) => void;
  later: (fn: () => void, ms: number) => void;
}

const OFFER_DELAY_MS = 500;

export async function answerEvent(
  event: Event,
  answer: EventAnswerKind,
  deps: AnswerDeps,
): Promise<void> {
  const previous = answerOf(event, deps.meId);
  let updated: Event;
  try {
    updated = await deps.answer(event.id, answer);
  } catch (error) {
    deps.toast(eventToastError(error, "Ответ не сохранился"), {
      kind: "error",
    });
    return;
  }
  if (answer !== "yes") return;
  const fresh = previous !== "yes";
  const going = deps.mine().filter((e) => answerOf(e, deps.meId) === "yes");
  const overlaps = fresh
    ? overlappingEvents(
        Date.parse(updated.starts_at),
        durationOf(updated.duration_min),
        going,
        { id: updated.id },
      )
    : [];
  if (overlaps.length > 0) {
    const [first] = overlaps;
    const more = overlaps.length > 1 ? ` и ещё ${overlaps.length - 1}` : "";
    deps.toast(
      `У вас в это время «${first.name}», ${timeRangeText(first)}${more}`,
      {
        title: "Пересекается по времени",
        icon: "warning",
        duration: 7_000,
      },
    );
    return;
  }
  const position = waitingPosition(updated, deps.meId);
  if (position >= 0 && !deps.shown(updated.id)) {
    deps.toast("Освободится место, сразу напишем", {
      title: `Вы в запасе, ${position + 1}-й`,
      icon: "clock",
    });
    return;
  }
  const prefs = deps.prefs();
  if (!fresh || prefs.offered || prefs.autojoin) return;
  deps.setPrefs({ offered: true });
  const channel = deps.channelName(
    updated.party ? updated.party_channel_id : updated.channel_id,
  );
  deps.later(
    () =>
      deps.toast(
        `К началу pelk сам зайдёт в «${channel}», если вы не в другом канале`,
        {
          title: "Заходить в голос самому?",
          icon: "logIn",
          duration: 9_000,
          action: {
            label: "Включить",
            onClick: () => {
              deps.setPrefs({ autojoin: true });
              deps.toast("Выключить можно в настройках, раздел «Мероприятия»", {
                kind: "success",
                title: "Автовход включён",
              });
            },
          },
        },
      ),
    OFFER_DELAY_MS,
  );
}
