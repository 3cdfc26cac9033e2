import { useCallback, useState, type ReactNode } from "react";
import { toast, type MenuItem } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { Channel, CommunityDetail } from "../../core/records/communities";
import type {
  Event,
  EventDraft,
  EventInvite,
  EventScope,
} from "../../core/records/events";
import type { Message } from "../../core/records/messages";
import type { EventsController } from "../controller/useEventsController";
import { eventToastError } from "../controller/eventToastError";
import { CancelEventDialog } from "../editor/CancelEventDialog";
import { draftFromEvent, newEventDraft } from "../editor/draft";
import {
  editorContext,
  eventTextChannels,
  eventVoiceChannels,
  invitedIds,
} from "../editor/editorContext";
import { dayWordText, eventChannelId, hourMinuteText } from "../model";
import { EventEditor } from "../editor/EventEditor";
import { assignFromPoll } from "../polls/assignFromPoll";
import type { PollCardActions } from "../polls/pollActions";
import { PollCard } from "../polls/PollCard";
import { QuickPollDialog } from "../polls/QuickPollDialog";
import { TimePollCard } from "../polls/TimePollCard";
import { EventCard } from "./EventCard";
import { EventDetails } from "./EventDetails";
import { GatherPromptHost } from "./GatherPromptHost";
import { MyEventsView } from "./MyEventsView";
import { detailsActions } from "./detailsActions";
import { ScheduleView } from "./ScheduleView";
import { UpcomingEvents } from "./UpcomingEvents";
import "./views.css";

// The events' views placed into the workspace: cards in chat, the composer's "+" menu, the
// schedule, the side column's next event, the details panel and the editor and poll dialogs.

interface EventViewsArgs {
  api: ApiClient;
  events: EventsController;
  d: CommunityDetail | null;
  meId: string;
  textChannel: Channel | null;
  openSchedule: () => void;
}

type Open =
  | {
      kind: "editor";
      draft: EventDraft;
      editing: string | null;
      title?: string;
      note?: string;
      fromPoll?: number;
    }
  | { kind: "poll"; channel: Channel; time: boolean }
  | { kind: "cancel"; eventId: string }
  | null;

export interface EventViews {
  renderCard: (message: Message) => ReactNode;
  composerMenu: MenuItem[];
  /** The community schedule, with what the workspace puts in its header. */
  scheduleView: (header: ReactNode) => ReactNode;
  /** The user's own events across communities, for the home side. */
  myEvents: ReactNode;
  /** The side column's open gathering calls, then the next event. */
  nextBlock: ReactNode;
  overlay: ReactNode;
}

export function useEventViews({
  api,
  events,
  d,
  meId,
  textChannel,
  openSchedule,
}: EventViewsArgs): EventViews {
  const [open, setOpen] = useState<Open>(null);
  const { schedule, actions: a } = events;
  const close = () => setOpen(null);

  const pollActions: PollCardActions = {
    me: meId,
    who: a.who,
    onVote: (poll, optionId, yes) =>
      void schedule
        .vote(poll.id, optionId, yes)
        .catch((e) =>
          toast(eventToastError(e, "Голос не сохранился"), { kind: "error" }),
        ),
    onClose: (poll) =>
      void schedule
        .closePoll(poll.id)
        .catch((e) => toast(eventToastError(e), { kind: "error" })),
    event: (id) => schedule.get(id),
    onOpenEvent: events.openDetails,
    onAssign: (poll, optionId) => {
      const option = poll.options.find((o) => o.id === optionId);
      if (!d || !option?.at) return;
      setOpen(assignFromPoll(d, poll, option));
    },
  };

  const newEvent = () => {
    if (!d) return;
    const postable = eventTextChannels(d);
    const post =
      postable.find((c) => c.id === textChannel?.id) ?? postable[0] ?? null;
    setOpen({
      kind: "editor",
      draft: newEventDraft(
        "other",
        eventVoiceChannels(d).map((c) => c.id),
        new Date(),
        post?.id ?? null,
      ),
      editing: null,
    });
  };

  const renderCard = (message: Message) => {
    if (message.event_id) {
      // An event not in the lists (another community's, or long past) still has the copy
      // its message carries.
      const event = schedule.get(message.event_id) ?? message.event ?? null;
      return event ? <EventCard e={event} a={a} /> : null;
    }
    const poll = schedule.poll(message.poll_id ?? "", message.poll ?? null);
    if (!poll) return null;
    return poll.kind === "time" ? (
      <TimePollCard poll={poll} a={pollActions} />
    ) : (
      <PollCard poll={poll} a={pollActions} />
    );
  };

  const composerMenu: MenuItem[] = textChannel
    ? [
        {
          label: "Опрос",
          icon: "poll",
          onSelect: () =>
            setOpen({ kind: "poll", channel: textChannel, time: false }),
        },
        ...(events.canCreate
          ? [
              {
                label: "Мероприятие",
                icon: "calendar" as const,
                onSelect: newEvent,
              },
            ]
          : []),
      ]
    : [];

  const saveEdit = async (
    editing: Event,
    draft: EventDraft,
    scope: EventScope,
  ) => {
    await schedule.update(editing.id, draft, scope);
    close();
    const moved = Date.parse(draft.starts_at) !== Date.parse(editing.starts_at);
    toast(
      moved
        ? `Время ${hourMinuteText(new Date(draft.starts_at))}: отметившимся написали, «Может быть» сброшены`
        : "Отметившиеся увидят изменения на карточке",
      { kind: "success", title: "Сохранили" },
    );
  };

  const saveNew = async (community: CommunityDetail, draft: EventDraft) => {
    const created = await schedule.create(community.community.id, draft);
    close();
    const at = new Date(created.starts_at);
    const post = community.channels.find(
      (c) => c.id === created.post_channel_id,
    );
    toast(
      post ? `Карточка в #${post.name}` : "В расписании, без карточки в чате",
      {
        kind: "success",
        title: `${created.name} ${dayWordText(at, new Date())} в ${hourMinuteText(at)}`,
        action: {
          label: "Открыть",
          onClick: () => events.openDetails(created.id),
        },
      },
    );
  };

  const cancelEvent = async (
    event: Event,
    reason: string,
    scope: EventScope,
  ) => {
    try {
      await schedule.cancel(event.id, reason, scope);
      close();
      toast("Ответившим пришло уведомление", {
        kind: "success",
        title: `${event.name} отменили`,
      });
    } catch (failure) {
      toast(eventToastError(failure), { kind: "error" });
    }
  };

  const communityId = d?.community.id ?? null;
  const reach = useCallback(
    async (invite: EventInvite, channelId: string) => {
      if (communityId === null) return 0;
      const answer = await api.eventReach(communityId, invite, channelId);
      return typeof answer.blind === "number" ? answer.blind : 0;
    },
    [api, communityId],
  );

  const detailsEvent = schedule.get(events.details ?? "");
  const panel = detailsActions(api, schedule, a);
  const editing =
    open?.kind === "editor" && open.editing ? schedule.get(open.editing) : null;
  const cancelling =
    open?.kind === "cancel" ? schedule.get(open.eventId) : null;
  const dialog =
    open?.kind === "editor" && d ? (
      <EventEditor
        ctx={editorContext(d, meId, reach, {
          mine: schedule.mine,
          here: schedule.events ?? [],
          communityName: events.communityName,
        })}
        initial={open.draft}
        editing={editing}
        title={open.title}
        note={open.note}
        fromPoll={open.fromPoll}
        onSave={(draft, scope) =>
          editing ? saveEdit(editing, draft, scope) : saveNew(d, draft)
        }
        onCancelEvent={
          open.editing
            ? () => setOpen({ kind: "cancel", eventId: open.editing! })
            : undefined
        }
        onAskPoll={
          !open.editing && !open.draft.from_poll && textChannel
            ? () => setOpen({ kind: "poll", channel: textChannel, time: true })
            : undefined
        }
        onClose={close}
      />
    ) : cancelling ? (
      <CancelEventDialog
        e={cancelling}
        onCancel={close}
        onConfirm={(reason, scope) => cancelEvent(cancelling, reason, scope)}
      />
    ) : open?.kind === "poll" ? (
      <QuickPollDialog
        channelName={open.channel.name}
        time={open.time}
        onClose={close}
        onSave={async (draft) => {
          await api.createPoll(open.channel.id, { ...draft });
          close();
        }}
      />
    ) : null;

  return {
    renderCard,
    composerMenu,
    scheduleView: (header) => (
      <div className="ev-main">
        <ScheduleView
          events={schedule.events}
          failed={schedule.failed}
          a={a}
          canCreate={events.canCreate}
          onCreate={newEvent}
          onRetry={schedule.reload}
          header={header}
        />
      </div>
    ),
    myEvents: (
      <MyEventsView
        events={schedule.mine}
        a={a}
        communityName={events.communityName}
      />
    ),
    nextBlock: (
      <>
        {events.nextBlock}
        {schedule.events !== null && (
          <UpcomingEvents
            events={schedule.events}
            a={a}
            onSchedule={openSchedule}
          />
        )}
      </>
    ),
    overlay: (
      <>
        {detailsEvent && (
          <EventDetails
            e={detailsEvent}
            a={a}
            canManage={events.canManage(detailsEvent)}
            onClose={events.closeDetails}
            onCancel={() => {
              events.closeDetails();
              setOpen({ kind: "cancel", eventId: detailsEvent.id });
            }}
            onEdit={() => {
              events.closeDetails();
              setOpen({
                kind: "editor",
                draft: draftFromEvent(detailsEvent),
                editing: detailsEvent.id,
              });
            }}
            onNudge={() => void panel.nudge(detailsEvent)}
            onStart={() => void panel.start(detailsEvent)}
            onLate={() => void panel.late(detailsEvent)}
            onCall={(userId) => void panel.call(detailsEvent, userId)}
            invited={
              d && d.community.id === detailsEvent.community_id
                ? invitedIds(d, detailsEvent.invite)
                : []
            }
            inChannelIds={events.hereIds(eventChannelId(detailsEvent) ?? "")}
          />
        )}
        <GatherPromptHost events={events} d={d} late={panel.late} />
        {dialog}
      </>
    ),
  };
}
