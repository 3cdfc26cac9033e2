import { useEffect, useMemo, useRef, useSyncExternalStore } from "react";
import type { ApiClient } from "../core/api/apiClient";
import type { RealtimeState } from "../core/realtime";
import type { Message } from "../core/records/messages";
import type { DmChat } from "../core/records/social";
import type { Me } from "../core/records/users";
import { attentionOf } from "./attention";
import { SocialStore } from "./socialStore";
import type { Social, SocialActions } from "./socialTypes";

interface SocialOptions {
  /** A message from someone else in a chat not on screen (not a request): the host toasts it. */
  onIncoming?: (chat: DmChat, message: Message) => void;
}

function actionsOf(store: SocialStore): SocialActions {
  const { api } = store.deps;
  return {
    loadMessages: (chatId, older) => store.loadMessages(chatId, older),
    setActive: (chatId) => store.setActive(chatId),
    markRead: (chatId, messageId) => store.markRead(chatId, messageId),
    openChat: (userId) => store.openChat(userId),
    send: (chatId, body) => store.send(chatId, body),
    reloadFriends: () => store.loadFriends().catch(() => {}),
    addFriend: (body) => store.friendsAction(() => api.addFriend(body)),
    acceptFriend: (userId) =>
      store.friendsAction(() => api.acceptFriend(userId)),
    removeFriend: (userId) =>
      store.friendsAction(() => api.removeFriend(userId)),
    block: (userId) => store.block(userId),
    unblock: (userId) => store.unblock(userId),
    acceptRequest: (chatId) => store.acceptRequest(chatId),
    declineRequest: (chatId) => store.declineRequest(chatId),
    complain: (userId, body) => store.complain(userId, body),
    isFriend: (userId) => store.isFriend(userId),
  };
}

/** The social state of the signed-in user for the life of the workspace. */
export function useSocial(
  api: ApiClient,
  ws: Pick<RealtimeState, "connected" | "subscribe">,
  me: Pick<Me, "id" | "is_guest">,
  { onIncoming }: SocialOptions = {},
): Social {
  const live = useRef({ connected: ws.connected, onIncoming });
  live.current = { connected: ws.connected, onIncoming };
  const { subscribe } = ws;
  const store = useMemo(
    () =>
      new SocialStore({
        api,
        userId: me.id,
        guest: me.is_guest,
        subscribe,
        connected: () => live.current.connected,
        pageVisible: () => document.visibilityState === "visible",
        onIncoming: (chat, message) => live.current.onIncoming?.(chat, message),
      }),
    [api, me.id, me.is_guest, subscribe],
  );
  useEffect(() => {
    store.start();
    return () => store.stop();
  }, [store]);
  const view = useSyncExternalStore(store.listen, store.getView);
  const actions = useMemo(() => actionsOf(store), [store]);
  return useMemo(
    () => ({ ...view, ...actions, attention: attentionOf(view) }),
    [view, actions],
  );
}
