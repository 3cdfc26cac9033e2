import { useTyping } from "../../chat/useTyping";
import { useKnownHandle } from "../../social/home/useKnownHandle";
import { useSocial } from "../../social/useSocial";
import { useSocialActions } from "../../social/useSocialActions";
import { useMessageToasts } from "../notifications/useMessageToasts";
import type { WorkspaceBase } from "../workspaceBase";

/** The social area: friends and chats, who types where, and the toasts for what arrives. */
export function useSocialSlots(base: WorkspaceBase) {
  const { api, ws, me, voice, nav, go, chatOnScreen } = base;
  const openDm = (chatId: string) =>
    go({ type: "home", home: { kind: "dm", chatId } });
  const typingIn = useTyping(ws);
  // The social state calls the toasts only later, once they exist below.
  const social = useSocial(api, ws, me, {
    onIncoming: (chat, message) => showIncoming(chat, message),
  });
  const knownHandle = useKnownHandle(api);
  const { dialogs: socialDialogs, ...socialActions } = useSocialActions({
    me,
    social,
    voice,
    onShowChat: openDm,
  });
  const showIncoming = useMessageToasts({
    ws,
    me,
    homeShown: nav.home !== null,
    chatOnScreen,
    onOpenDm: openDm,
    onOpenChannel: (communityId, channelId) =>
      go({ type: "textChannel", channelId, communityId }),
  });
  return { typingIn, social, knownHandle, socialActions, socialDialogs };
}

export type SocialSlots = ReturnType<typeof useSocialSlots>;
