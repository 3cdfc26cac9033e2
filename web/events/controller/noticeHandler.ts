import type { ToastOptions } from "../../kit";
import type { Event, EventAnswerKind } from "../../core/records/events";
import type { EventPrefs } from "../prefs/eventPrefs";
import {
  answerOf,
  dayWordText,
  eventChannelId,
  eventKindOf,
  hourMinuteText,
  seatedUserIds,
  whenText,
} from "../model";
import type { EventNotice } from "../store/eventNotices";
import { eventToastError } from "./eventToastError";

// What a notice from the service becomes on screen: a toast, the invitation cue, the
// taskbar's attention, a desktop notification while the window is away, the gather prompt.

/** How the gather prompt asks: join by itself, ask, ask to move, or offer a gathering call. */
export type GatherPromptMode = "auto" | "call" | "other" | "short";

export interface NoticeDeps {
  prefs: EventPrefs;
  now: number;
  meId: string;
  dnd: boolean;
  voiceChannelId: string | null;
  hidden: () => boolean;
  /** The name of a voice channel of the community on screen, or null. */
  channelName: (channelId: string | null) => string | null;
  toast: (text: string, options?: ToastOptions) => void;
  cue: () => void;
  attention: () => void;
  notify: (title: string, body: string) => void;
  remember: (eventId: string) => void;
  setStrip: (eventId: string) => void;
  setPrompt: (prompt: { id: string; mode: GatherPromptMode }) => void;
  answer: (event: Event, answer: EventAnswerKind) => void;
  seat: (eventId: string, accept: boolean) => Promise<Event>;
  openDetails: (eventId: string) => void;
}

const REMIND_MS = 12_000;
const SEAT_MS = 15_000;
const SEAT_MIN_MS = 5_000;

const timeOf = (iso: string) => hourMinuteText(new Date(iso));

/** The sound, the taskbar and, while the window is away, a desktop notification. */
function alert(
  deps: NoticeDeps,
  event: Event,
  title: string,
  body: string,
  remember = true,
) {
  if (deps.prefs.sound) deps.cue();
  deps.attention();
  if (!deps.hidden()) return;
  deps.notify(title, body);
  if (remember) deps.remember(event.id);
}

function remind(n: EventNotice, deps: NoticeDeps, place: string) {
  const { event } = n;
  if (n.remind === "day" && !deps.prefs.remindDay) return;
  if (n.remind === "30" && !deps.prefs.remind30) return;
  const start = new Date(event.starts_at);
  const when = whenText(start, new Date(deps.now));
  const text =
    n.remind === "day"
      ? `Завтра, ${place}`
      : `${when.charAt(0) === "ч" ? "Ч" + when.slice(1) : when}, ${place}`;
  const title =
    n.remind === "nudge"
      ? `Ответьте на «${event.name}»`
      : `${event.name} в ${timeOf(event.starts_at)}`;
  const going = answerOf(event, deps.meId) === "yes";
  deps.toast(text, {
    title,
    icon: eventKindOf(event.kind).icon,
    duration: REMIND_MS,
    ...(going
      ? {
          action: {
            label: "Открыть",
            onClick: () => deps.openDetails(event.id),
          },
        }
      : {
          action: { label: "Иду", onClick: () => deps.answer(event, "yes") },
          secondary: {
            label: "Не смогу",
            onClick: () => deps.answer(event, "no"),
          },
        }),
  });
  alert(deps, event, title, text);
}

function seat(n: EventNotice, deps: NoticeDeps) {
  const { event } = n;
  const title = `Освободилось место на ${event.name} в ${timeOf(event.starts_at)}`;
  const text = event.held_until
    ? `Держим его за вами до ${timeOf(event.held_until)}, потом отдадим следующему`
    : "Ответьте, пока место держим за вами";
  const take = (accept: boolean) =>
    deps.seat(event.id, accept).then(
      (seated) => {
        if (accept)
          deps.toast(
            `${seated.name}, ${seatedUserIds(seated).length} из ${seated.cap}`,
            {
              kind: "success",
              title: "Место ваше",
            },
          );
      },
      (error) => deps.toast(eventToastError(error), { kind: "error" }),
    );
  deps.toast(text, {
    title,
    icon: "users",
    duration: event.held_until
      ? Math.max(SEAT_MIN_MS, Date.parse(event.held_until) - deps.now)
      : SEAT_MS,
    action: { label: "Иду", onClick: () => void take(true) },
    secondary: { label: "Отказаться", onClick: () => void take(false) },
  });
  alert(deps, event, title, text);
}

function gather(n: EventNotice, deps: NoticeDeps, place: string) {
  const { event } = n;
  const channelId = eventChannelId(event) ?? n.channelId;
  deps.setStrip(event.id);
  if (deps.dnd || (channelId !== null && channelId === deps.voiceChannelId))
    return;
  const short =
    event.created_by === deps.meId &&
    event.cap > 0 &&
    seatedUserIds(event).length < event.cap;
  const mode: GatherPromptMode = short
    ? "short"
    : deps.voiceChannelId !== null
      ? "other"
      : deps.prefs.autojoin
        ? "auto"
        : "call";
  deps.setPrompt({ id: event.id, mode });
  alert(deps, event, `${event.name} начинается`, `Сбор в ${place}`, false);
}

export function handleNotice(n: EventNotice, deps: NoticeDeps): void {
  const { event } = n;
  const name = deps.channelName(eventChannelId(event) ?? n.channelId);
  const place = `«${name ?? "голосовой канал"}»`;
  const day = () => dayWordText(new Date(event.starts_at), new Date(deps.now));
  const at = timeOf(event.starts_at);
  switch (n.kind) {
    case "remind":
      return remind(n, deps, place);
    case "seat":
      return seat(n, deps);
    case "gather":
      return gather(n, deps, place);
    case "enrolled":
      return deps.toast(`${day()} в ${at}. Отказаться можно на карточке`, {
        kind: "success",
        title: `Записали на ${event.name}`,
      });
    case "moved":
      return deps.toast(`Теперь ${day()} в ${at}`, {
        title: `${event.name}: новое время`,
        icon: "clock",
      });
    case "cancelled":
      return deps.toast(
        event.cancel_reason
          ? `Причина: ${event.cancel_reason}`
          : "Организатор отменил мероприятие",
        { title: `${event.name} отменили`, icon: "calendar" },
      );
  }
}
