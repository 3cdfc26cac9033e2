import { toast } from "../../kit";
import type { CommunityDetail } from "../../core/records/communities";
import type { EventsController } from "../controller/useEventsController";
import { eventChannelId } from "../model";
import type { detailsActions } from "./detailsActions";
import { GatherPrompt } from "./GatherPrompt";
import { usePromptTop } from "./usePromptTop";

interface GatherPromptHostProps {
  events: EventsController;
  d: CommunityDetail | null;
  late: ReturnType<typeof detailsActions>["late"];
}

/** The controller's gather prompt, under the top strips, with what each of its buttons does. */
export function GatherPromptHost({ events, d, late }: GatherPromptHostProps) {
  const top = usePromptTop();
  const prompt = events.prompt;
  if (!prompt) return null;
  const { event: e, mode } = prompt;
  const channelId = eventChannelId(e);
  const channel = d?.channels.find((c) => c.id === channelId) ?? null;
  const a = events.actions;
  return (
    <GatherPrompt
      key={e.id}
      e={e}
      mode={mode}
      who={a.who}
      channelName={a.channelName(channelId)}
      hereIds={events.hereIds(channelId ?? "")}
      currentName={events.currentChannelName}
      top={top}
      onJoin={() => events.joinEvent(e)}
      onLate={() => {
        events.closePrompt();
        void late(e);
      }}
      onNo={() => {
        events.closePrompt();
        a.onAnswer(e, "no");
      }}
      onLater={events.closePrompt}
      onClose={events.closePrompt}
      onAsk={() => {
        events.closePrompt();
        if (channel)
          events.openCall(channel, {
            total: e.cap > 0 ? e.cap : undefined,
            title: e.name,
            eventId: e.id,
          });
        else toast("Канала мероприятия больше нет", { kind: "error" });
      }}
    />
  );
}
