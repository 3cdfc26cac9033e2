import { useCallback, useEffect, useRef } from "react";
import { toast } from "../../kit";
import type { RealtimeState } from "../../core/realtime";
import type { Message } from "../../core/records/messages";
import type { DmChat } from "../../core/records/social";
import type { Me } from "../../core/records/users";
import { mentionMessageOf, mentionToastText } from "./mentionToast";
import { toastBody } from "./toastBody";

const DM_TOAST_MS = 6000;
const MENTION_TOAST_MS = 8000;

interface MessageToastsArgs {
  ws: Pick<
    RealtimeState,
    "subscribe" | "detail" | "communities" | "textChannelId"
  >;
  me: Pick<Me, "id" | "handle" | "status">;
  homeShown: boolean;
  chatOnScreen: boolean;
  onOpenDm: (chatId: string) => void;
  onOpenChannel: (communityId: string | null, channelId: string) => void;
}

/**
 * Toasts for what reaches the user while looking elsewhere: direct messages (the social
 * state hands them over; the returned function takes them) and mentions in communities.
 */
export function useMessageToasts(
  args: MessageToastsArgs,
): (chat: DmChat, message: Message) => void {
  const live = useRef(args);
  live.current = args;
  const { subscribe } = args.ws;

  useEffect(
    () =>
      subscribe((event) => {
        if (event.type !== "message.created") return;
        const message = mentionMessageOf(event.data);
        if (!message) return;
        const { ws, me, homeShown, chatOnScreen } = live.current;
        const text = mentionToastText(message, {
          me,
          homeShown,
          chatOnScreen,
          openChannelId: ws.textChannelId,
          visible: !document.hidden,
          detail: ws.detail,
          communities: ws.communities,
        });
        if (text === null) return;
        toast(text, {
          duration: MENTION_TOAST_MS,
          action: {
            label: "Открыть",
            onClick: () =>
              live.current.onOpenChannel(
                message.communityId,
                message.channelId,
              ),
          },
        });
      }),
    [subscribe],
  );

  return useCallback((chat: DmChat, message: Message) => {
    if (live.current.me.status === "dnd") return;
    toast(`${chat.user.display_name}: ${toastBody(message.body)}`, {
      duration: DM_TOAST_MS,
      action: {
        label: "Открыть",
        onClick: () => live.current.onOpenDm(chat.id),
      },
    });
  }, []);
}
