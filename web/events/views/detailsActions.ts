import { toast } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { Event } from "../../core/records/events";
import { gatherResultText } from "../../core/results";
import type { EventCardActions } from "../controller/useEventsController";
import { eventToastError } from "../controller/eventToastError";
import { eventChannelId } from "../model";
import type { EventStore } from "../store/useEvents";

const LATE_MIN = 10;

/** What the details panel's buttons do: each tells the user how it went. */
export function detailsActions(
  api: ApiClient,
  schedule: Pick<EventStore, "late" | "put">,
  a: Pick<EventCardActions, "who" | "channelName">,
) {
  const failed = (error: unknown, fallback?: string) =>
    toast(eventToastError(error, fallback), { kind: "error" });
  const nameOf = (id: string) => a.who(id)?.display_name ?? "Участник";
  return {
    nudge: (e: Event) =>
      api.nudgeEvent(e.id).then(
        () =>
          toast("Им пришло напоминание", {
            kind: "success",
            title: "Напомнили не ответившим",
          }),
        failed,
      ),
    start: (e: Event) => api.startEvent(e.id).then(schedule.put, failed),
    late: (e: Event) =>
      schedule.late(e.id, LATE_MIN).then(
        () =>
          toast("На 10 мин, отметка на карточке и в деталях", {
            title: "Организатор увидит, что вы опоздаете",
            icon: "alarm",
          }),
        failed,
      ),
    call: async (e: Event, userId: string) => {
      const channelId = eventChannelId(e);
      if (channelId === null) {
        toast("Канала мероприятия больше нет", { kind: "error" });
        return;
      }
      try {
        const result = await api.gatherToChannel(channelId, [userId]);
        if ([...result.invited, ...result.moved].includes(userId)) {
          toast(
            `${nameOf(userId)} получил зов в «${a.channelName(channelId)}»`,
            { kind: "success", icon: "bell" },
          );
          return;
        }
        const { text } = gatherResultText(result, nameOf);
        toast(text || "Позвать не получилось", { kind: "info" });
      } catch (error) {
        failed(error);
      }
    },
  };
}
