import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import type { SocketEvent, Subscriber } from "../../core/realtime";
import type {
  Event,
  EventAnswer,
  EventAnswerKind,
  EventDraft,
  EventScope,
  Poll,
} from "../../core/records/events";
import type { Message } from "../../core/records/messages";
import { isMyEvent, mergeAnswers, sortByStart, upsertEvent } from "../model";
import { EVENT_NOTICE_KINDS, eventOf, type EventNotice } from "./eventNotices";
import type { EventsApi } from "./eventsApi";

// The signed-in page's copy of events and polls: the selected community's schedule, the
// user's own events everywhere and the polls seen in chat. Every action's answer and every
// socket event lands here at once; notices go to the controller, which decides what shows.

export interface EventStore {
  /** The selected community's schedule by start; null while loading or without a community. */
  events: Event[] | null;
  /** What the user answered "yes" or "maybe" to, in every community. */
  mine: Event[];
  failed: boolean;
  get(id: string): Event | null;
  poll(id: string, fallback?: Poll | null): Poll | null;
  reload(): void;
  answer(eventId: string, answer: EventAnswerKind): Promise<Event>;
  seat(eventId: string, accept: boolean): Promise<Event>;
  late(eventId: string, minutes: number): Promise<Event>;
  create(communityId: string, draft: EventDraft): Promise<Event>;
  update(
    eventId: string,
    changes: Partial<EventDraft>,
    scope: EventScope,
  ): Promise<Event>;
  cancel(eventId: string, reason: string, scope: EventScope): Promise<Event>;
  vote(pollId: string, optionId: string, yes: boolean | null): Promise<Poll>;
  closePoll(pollId: string): Promise<Poll>;
  /** Applies an event from elsewhere (such as the answer of starting it). */
  put(event: Event): void;
}

export interface EventsStoreArgs {
  api: EventsApi;
  subscribe: (fn: Subscriber) => () => void;
  communityId: string | null;
  meId: string;
  messages: readonly Message[] | null;
  onNotice: (notice: EventNotice) => void;
}

const without = (list: readonly Event[], id: string) =>
  list.filter((e) => e.id !== id);

export function useEvents({
  api,
  subscribe,
  communityId,
  meId,
  messages,
  onNotice,
}: EventsStoreArgs): EventStore {
  const [events, setEvents] = useState<Event[] | null>(null);
  const [mine, setMine] = useState<Event[]>([]);
  const [failed, setFailed] = useState(false);
  const [polls, setPolls] = useState<ReadonlyMap<string, Poll>>(new Map());
  const [reloads, setReloads] = useState(0);
  // Read by the socket listener, which stays registered across renders.
  const current = useRef({ events, mine, communityId, onNotice });
  current.current = { events, mine, communityId, onNotice };
  // Answer updates merged since the last render: a second update for the same event before
  // the lists re-render builds on the first, not on the rendered copy that lacks it.
  const merged = useRef(new Map<string, Event>());
  merged.current.clear();

  useEffect(() => {
    setEvents(null);
    setFailed(false);
    if (communityId === null) return;
    let selected = true;
    api.communityEvents(communityId).then(
      (list) => selected && setEvents(sortByStart(list)),
      () => selected && setFailed(true),
    );
    return () => {
      selected = false;
    };
  }, [api, communityId, reloads]);

  useEffect(() => {
    let alive = true;
    api.myEvents().then(
      (list) => alive && setMine(sortByStart(list)),
      () => {},
    );
    return () => {
      alive = false;
    };
  }, [api, reloads]);

  useEffect(() => {
    const carried = (messages ?? []).flatMap((m) => (m.poll ? [m.poll] : []));
    if (carried.length === 0) return;
    setPolls((cache) => {
      const fresh = carried.filter((p) => !cache.has(p.id));
      if (fresh.length === 0) return cache;
      const next = new Map(cache);
      for (const p of fresh) next.set(p.id, p);
      return next;
    });
  }, [messages]);

  const put = useCallback(
    (event: Event) => {
      merged.current.delete(event.id);
      setEvents((list) =>
        list && event.community_id === current.current.communityId
          ? upsertEvent(list, event)
          : list,
      );
      setMine((list) =>
        isMyEvent(event, meId)
          ? upsertEvent(list, event)
          : list.some((e) => e.id === event.id)
            ? without(list, event.id)
            : list,
      );
    },
    [meId],
  );

  const cachePoll = useCallback((poll: Poll, keepMarks: boolean) => {
    setPolls((cache) => {
      const cached = cache.get(poll.id);
      const next = new Map(cache);
      next.set(
        poll.id,
        keepMarks && cached
          ? { ...poll, mine: cached.mine, mine_cant: cached.mine_cant }
          : poll,
      );
      return next;
    });
  }, []);

  useEffect(() => {
    const applyAnswers = (data: Record<string, unknown>) => {
      const id = data.event_id;
      if (typeof id !== "string" || !Array.isArray(data.answers)) return;
      const answers = data.answers as EventAnswer[];
      const heldFor = typeof data.held_for === "string" ? data.held_for : null;
      const heldUntil =
        typeof data.held_until === "string" ? data.held_until : null;
      const merge = (e: Event) => mergeAnswers(e, answers, heldFor, heldUntil);
      setEvents((list) =>
        list && list.some((e) => e.id === id)
          ? list.map((e) => (e.id === id ? merge(e) : e))
          : list,
      );
      const { events: loaded, mine: own } = current.current;
      const known =
        merged.current.get(id) ??
        own.find((e) => e.id === id) ??
        loaded?.find((e) => e.id === id);
      if (!known) return;
      const next = merge(known);
      merged.current.set(id, next);
      setMine((list) =>
        isMyEvent(next, meId) ? upsertEvent(list, next) : without(list, id),
      );
    };

    const complete = async (event: Event): Promise<Event> => {
      if (!event.partial) return event;
      const { events: loaded, mine: own } = current.current;
      const known =
        loaded?.find((e) => e.id === event.id) ??
        own.find((e) => e.id === event.id);
      const { partial: _partial, ...payload } = event;
      return known
        ? { ...payload, answers: known.answers }
        : api.event(event.id);
    };

    const notice = (type: string, data: Record<string, unknown>) => {
      const kind = EVENT_NOTICE_KINDS.get(type);
      const sent = eventOf(data);
      if (!kind || !sent) return;
      complete(sent).then(
        (event) => {
          put(event);
          current.current.onNotice({
            kind,
            event,
            remind: typeof data.kind === "string" ? data.kind : null,
            channelId:
              typeof data.channel_id === "string" ? data.channel_id : null,
          });
        },
        // Without the whole event there is nothing to tell.
        () => {},
      );
    };

    const listener = ({ type, data }: SocketEvent) => {
      switch (type) {
        case "event.updated": {
          const event = eventOf(data);
          if (event) put(event);
          return;
        }
        case "event.answers":
          return applyAnswers(data);
        case "poll.updated":
        case "message.created": {
          const poll = data.poll as Poll | undefined;
          if (poll && typeof poll.id === "string") cachePoll(poll, true);
          return;
        }
        default:
          notice(type, data);
      }
    };
    return subscribe(listener);
  }, [api, subscribe, put, cachePoll, meId]);

  return useMemo<EventStore>(() => {
    const applied = async (pending: Promise<Event>) => {
      const event = await pending;
      put(event);
      return event;
    };
    const stored = async (pending: Promise<Poll>) => {
      const poll = await pending;
      cachePoll(poll, false);
      return poll;
    };
    return {
      events,
      mine,
      failed,
      get: (id) =>
        id
          ? (events?.find((e) => e.id === id) ??
            mine.find((e) => e.id === id) ??
            null)
          : null,
      poll: (id, fallback = null) =>
        id ? (polls.get(id) ?? fallback ?? null) : null,
      reload: () => setReloads((n) => n + 1),
      answer: (id, answer) => applied(api.answerEvent(id, answer)),
      seat: (id, accept) => applied(api.seatEvent(id, accept)),
      late: (id, minutes) => applied(api.lateEvent(id, minutes)),
      create: (community, draft) => applied(api.createEvent(community, draft)),
      update: (id, changes, scope) =>
        applied(api.updateEvent(id, changes, scope)),
      cancel: (id, reason, scope) =>
        applied(api.cancelEvent(id, reason, scope)),
      vote: (pollId, optionId, yes) =>
        stored(api.votePoll(pollId, optionId, yes)),
      closePoll: (pollId) => stored(api.closePoll(pollId)),
      put,
    };
  }, [api, events, mine, failed, polls, put, cachePoll]);
}
