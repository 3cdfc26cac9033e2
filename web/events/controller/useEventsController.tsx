import {
  useCallback,
  useEffect,
  useRef,
  useState,
  type ReactNode,
} from "react";
import { toast } from "../../kit";
import { requestAttention, showNotification } from "../../core/bridge";
import { effectivePermissions, hasPermission } from "../../core/permissions";
import { stubChannel } from "../../core/signedIn/voiceJoiner";
import type { Subscriber } from "../../core/realtime";
import type {
  Channel,
  Community,
  CommunityDetail,
} from "../../core/records/communities";
import type { Event, EventAnswerKind } from "../../core/records/events";
import type { Message } from "../../core/records/messages";
import type { Me, UserSummary } from "../../core/records/users";
import { playSound } from "../../voice";
import { canAnswer, dayDiff, eventChannelId, eventPhase } from "../model";
import { loadEventPrefs, setEventPrefs } from "../prefs/eventPrefs";
import type { EventNotice } from "../store/eventNotices";
import type { EventsApi } from "../store/eventsApi";
import { useEvents, type EventStore } from "../store/useEvents";
import { answerEvent } from "./answerFlow";
import { CallCard } from "./CallCard";
import { EventRoomLine } from "./EventRoomLine";
import { eventStrip, type EventStripView } from "./eventStrip";
import { GatherDialog } from "./GatherDialog";
import { handleNotice, type GatherPromptMode } from "./noticeHandler";
import { useGatherCalls } from "./useGatherCalls";
import "./events.css";

// The events side of the workspace: it owns the store, turns the service's notices into what
// the user sees and hears, follows gathering calls and starts an event's ready check, and
// hands the workspace ready-made pieces to place.

export interface EventsControllerArgs {
  api: EventsApi;
  me: Pick<Me, "id" | "status">;
  d: CommunityDetail | null;
  communities: readonly Community[];
  messages: readonly Message[] | null;
  subscribe: (fn: Subscriber) => () => void;
  textChannel: Channel | null;
  /** The voice channel the user is in or joining, or null. */
  voiceChannelId: string | null;
  hereIds: (channelId: string) => readonly string[];
  join: (channel: Channel) => void;
  openSchedule: () => void;
  /** The page is hidden or the window has no focus. */
  hidden: () => boolean;
}

export interface EventCardActions {
  me: string;
  who: (userId: string) => UserSummary | null;
  channelName: (channelId: string | null) => string;
  onAnswer: (event: Event, answer: EventAnswerKind) => void;
  onOpen: (event: Event) => void;
  onJoin: (event: Event) => void;
  inChannel: (event: Event) => boolean;
  canAnswer: (event: Event) => boolean;
}

export interface GatherPrompt {
  event: Event;
  mode: GatherPromptMode;
}

export interface EventsController {
  schedule: EventStore;
  actions: EventCardActions;
  canCreate: boolean;
  canManage: (event: Event) => boolean;
  /** The event strip for the workspace's top strips. */
  stripView: EventStripView | null;
  /** Today's event of the user's voice room. */
  roomLine: ReactNode;
  /** The open gathering calls, for the sidebar's next-event block. */
  nextBlock: ReactNode;
  /** The dialogs, for the end of the workspace. */
  overlay: ReactNode;
  openCall: (channel: Channel, options?: CallOptions) => void;
  /** The gather prompt to show, with what its buttons do. */
  prompt: GatherPrompt | null;
  closePrompt: () => void;
  /** The event whose details are open. */
  details: string | null;
  openDetails: (eventId: string) => void;
  closeDetails: () => void;
  /** A community's name by id, empty when the user is not in it. */
  communityName: (communityId: string) => string;
  /** Goes into the event's voice channel, closing its prompt and strip. */
  joinEvent: (event: Event) => void;
  hereIds: (channelId: string) => readonly string[];
  /** The name of the voice channel the user is in, or null. */
  currentChannelName: string | null;
}

export interface CallOptions {
  total?: number;
  title?: string;
  eventId?: string | null;
}

interface GatherDialogState {
  channel: Channel;
  total: number;
  title: string;
  eventId: string | null;
}

const MIN_CALL_TOTAL = 5;
const REMEMBER_MS = 600_000;
const READY_SECONDS = 30;
const FALLBACK_CHANNEL_NAME = "голосовой канал";

export function useEventsController({
  api,
  me,
  d,
  communities,
  messages,
  subscribe,
  voiceChannelId,
  hereIds,
  join,
  hidden,
}: EventsControllerArgs): EventsController {
  const [details, setDetails] = useState<string | null>(null);
  const [strip, setStrip] = useState<string | null>(null);
  const [prompt, setPrompt] = useState<{
    id: string;
    mode: GatherPromptMode;
  } | null>(null);
  const [dialog, setDialog] = useState<GatherDialogState | null>(null);
  const remembered = useRef<{ id: string; at: number } | null>(null);
  const readyStarted = useRef(new Set<string>());

  const communityId = d?.community.id ?? null;
  const myMember = d?.members?.find((m) => m.user.id === me.id) ?? null;
  const perms = d ? effectivePermissions(d, myMember) : 0;
  const dnd = me.status === "dnd";

  const channelById = useCallback(
    (id: string | null) =>
      id ? (d?.channels.find((c) => c.id === id) ?? null) : null,
    [d],
  );
  const channelName = (id: string | null) =>
    channelById(id)?.name ?? FALLBACK_CHANNEL_NAME;

  // Notices arrive through the store's listener; the latest render's handler answers them.
  const onNotice = useRef<(n: EventNotice) => void>(() => {});
  const schedule = useEvents({
    api,
    subscribe,
    communityId,
    meId: me.id,
    messages,
    onNotice: useCallback((n: EventNotice) => onNotice.current(n), []),
  });

  const calls = useGatherCalls({
    api,
    subscribe,
    communityId,
    meId: me.id,
    dnd,
    sound: () => loadEventPrefs().sound,
    cue: () => playSound("invite"),
  });

  const onAnswer = (event: Event, answer: EventAnswerKind) =>
    void answerEvent(event, answer, {
      meId: me.id,
      answer: schedule.answer,
      mine: () => schedule.mine,
      prefs: loadEventPrefs,
      setPrefs: setEventPrefs,
      shown: (id) =>
        document.querySelector(
          `[data-evc="${CSS.escape(id)}"], [data-evr="${CSS.escape(id)}"]`,
        ) !== null,
      channelName,
      toast,
      later: (fn, ms) => void setTimeout(fn, ms),
    });

  const joinEvent = (event: Event) => {
    const channelId = eventChannelId(event);
    const channel = channelById(channelId);
    if (channel) join(channel);
    // Another community's event: the join fetches its channel by reference.
    else if (channelId !== null && event.community_id !== communityId)
      join(
        stubChannel({
          id: channelId,
          community_id: event.community_id,
          name: "",
        }),
      );
    else toast("Канала мероприятия больше нет", { kind: "error" });
    setPrompt(null);
    setStrip(null);
  };

  onNotice.current = (notice) =>
    handleNotice(notice, {
      prefs: loadEventPrefs(),
      now: Date.now(),
      meId: me.id,
      dnd,
      voiceChannelId,
      hidden,
      channelName: (id) => channelById(id)?.name ?? null,
      toast,
      cue: () => playSound("invite"),
      attention: () => void requestAttention(),
      notify: (title, body) => void showNotification(title, body),
      remember: (id) => (remembered.current = { id, at: Date.now() }),
      setStrip,
      setPrompt,
      answer: onAnswer,
      seat: schedule.seat,
      openDetails: setDetails,
    });

  useEffect(() => {
    const back = () => {
      const memory = remembered.current;
      remembered.current = null;
      if (memory && Date.now() - memory.at < REMEMBER_MS) setDetails(memory.id);
    };
    window.addEventListener("focus", back);
    return () => window.removeEventListener("focus", back);
  }, []);

  // The organiser's ready check at the start, once per event and page.
  const mayCheck = hasPermission(perms, "ready_check");
  useEffect(() => {
    for (const event of schedule.events ?? []) {
      if (
        event.state !== "live" ||
        !event.ready ||
        event.created_by !== me.id ||
        readyStarted.current.has(event.id)
      )
        continue;
      const channelId = eventChannelId(event);
      if (channelId === null || channelId !== voiceChannelId || !mayCheck)
        continue;
      readyStarted.current.add(event.id);
      api.startReadyCheck(channelId, READY_SECONDS).catch(() => {});
    }
  }, [api, schedule.events, voiceChannelId, mayCheck, me.id]);

  const who = (id: string) =>
    d?.members?.find((m) => m.user.id === id)?.user ?? null;
  const roleIds = myMember?.roles ?? [];
  const actions: EventCardActions = {
    me: me.id,
    who,
    channelName,
    onAnswer,
    onOpen: (event) => setDetails(event.id),
    onJoin: joinEvent,
    inChannel: (event) => {
      const id = eventChannelId(event);
      return id !== null && id === voiceChannelId;
    },
    canAnswer: (event) => canAnswer(event, me.id, roleIds),
  };

  const now = Date.now();
  const stripEvent = strip ? schedule.get(strip) : null;
  const stripPhase = stripEvent ? eventPhase(stripEvent, now) : null;
  useEffect(() => {
    if (stripPhase === "past" || stripPhase === "off") setStrip(null);
  }, [stripPhase]);
  const stripView =
    stripEvent && stripPhase !== "past" && stripPhase !== "off"
      ? eventStrip({
          event: stripEvent,
          inChannel: actions.inChannel(stripEvent),
          channelName: channelName(eventChannelId(stripEvent)),
          here: hereIds(eventChannelId(stripEvent) ?? "").length,
          onJoin: () => joinEvent(stripEvent),
          onHide: () => setStrip(null),
        })
      : null;

  const lineEvent =
    voiceChannelId === null
      ? null
      : (schedule.events ?? []).find((e) => {
          const phase = eventPhase(e, now);
          return (
            eventChannelId(e) === voiceChannelId &&
            (phase === "live" || phase === "soon" || phase === "planned") &&
            dayDiff(new Date(now), new Date(e.starts_at)) === 0
          );
        });
  const roomLine = lineEvent ? (
    <EventRoomLine
      event={lineEvent}
      live={eventPhase(lineEvent, now) === "live"}
      onOpen={() => setDetails(lineEvent.id)}
    />
  ) : null;

  const openCall = (channel: Channel, options: CallOptions = {}) =>
    setDialog({
      channel,
      total:
        options.total ??
        Math.max(hereIds(channel.id).length + 1, MIN_CALL_TOTAL),
      title: options.title ?? "",
      eventId: options.eventId ?? null,
    });

  const nextBlock =
    calls.open.length > 0 ? (
      <div className="ev-calls">
        {calls.open.map(({ call, at }) => (
          <CallCard
            key={call.id}
            call={call}
            receivedAt={at}
            me={me.id}
            who={who}
            busy={calls.busy.has(call.id)}
            onJoin={(inside) => calls.act(call, inside ? "join" : "leave")}
            onStart={() => calls.act(call, "start")}
            onCancel={() => calls.act(call, "cancel")}
          />
        ))}
      </div>
    ) : null;

  const overlay = dialog ? (
    <GatherDialog
      channelName={dialog.channel.name}
      already={new Set([...hereIds(dialog.channel.id), me.id]).size}
      limit={dialog.channel.user_limit}
      initialTotal={dialog.total}
      initialTitle={dialog.title}
      onClose={() => setDialog(null)}
      onSave={async (total, title) => {
        const call = await api.startCall(
          dialog.channel.id,
          total,
          title,
          dialog.eventId,
        );
        calls.started(call);
        setDialog(null);
        toast(
          `Нужно ещё ${call.need}. Кто нажмёт «В деле», окажется в канале, как только наберётся`,
          {
            kind: "success",
            title: "Сбор объявлен",
          },
        );
      }}
    />
  ) : null;

  const promptEvent = prompt ? schedule.get(prompt.id) : null;
  return {
    schedule,
    actions,
    canCreate: hasPermission(perms, "create_events"),
    canManage: (event) =>
      event.created_by === me.id ||
      (event.community_id === communityId &&
        hasPermission(perms, "manage_events")),
    stripView,
    roomLine,
    nextBlock,
    overlay,
    openCall,
    prompt:
      prompt && promptEvent ? { event: promptEvent, mode: prompt.mode } : null,
    closePrompt: () => setPrompt(null),
    details,
    openDetails: setDetails,
    closeDetails: () => setDetails(null),
    communityName: (id) => communities.find((c) => c.id === id)?.name ?? "",
    joinEvent,
    hereIds,
    currentChannelName: voiceChannelId
      ? (channelById(voiceChannelId)?.name ?? null)
      : null,
  };
}
