import { useEffect, useMemo, useState, useSyncExternalStore } from "react";
import type { ApiClient } from "../api/apiClient";
import { adoptEarlyRealtime, earlyRealtime } from "./earlyRealtime";
import { RealtimeStore } from "./realtimeStore";
import type { RealtimeState, VoiceAction } from "./realtimeTypes";

/**
 * The realtime state of one signed-in user. The store lives as long as the component (it
 * may have started before it, with the account); the callbacks may change between renders
 * without reconnecting.
 */
export function useRealtime(
  api: ApiClient,
  userId: string,
  onAuthLost: () => void,
  onVoiceAction: (action: VoiceAction) => void,
): RealtimeState {
  const [store] = useState(
    () =>
      earlyRealtime(api, userId) ??
      new RealtimeStore({ api, userId, onAuthLost, onVoiceAction }),
  );
  store.deps = { ...store.deps, onAuthLost, onVoiceAction };

  useEffect(() => {
    const visibility = () =>
      store.setPageVisible(document.visibilityState !== "hidden");
    visibility();
    document.addEventListener("visibilitychange", visibility);
    adoptEarlyRealtime(store);
    store.start();
    store.releaseNews();
    return () => {
      document.removeEventListener("visibilitychange", visibility);
      store.stop();
    };
  }, [store]);

  const view = useSyncExternalStore(store.listen, store.getView);
  const actions = useMemo(() => realtimeActions(store), [store]);
  return {
    ...view,
    ...actions,
    messages:
      view.textChannelId === null
        ? undefined
        : view.messages[view.textChannelId],
  };
}

function realtimeActions(store: RealtimeStore) {
  return {
    select: (id: string | null) => store.select(id),
    reloadDetail: () => store.reloadDetail(),
    applyVoice: (type: string, data: Record<string, unknown>) =>
      store.applyVoice(type, data),
    refreshCommunities: () => store.refreshCommunities(),
    refreshAndSelect: (id: string) => store.refreshAndSelect(id),
    openTextChannel: (id: string | null) => store.openTextChannel(id),
    loadOlder: () => store.loadOlder(),
    sendMessage: (body: string, channelId?: string) =>
      store.sendMessage(body, channelId),
    setChatVisible: (visible: boolean) => store.setChatVisible(visible),
    setReadingBack: (reading: boolean) => store.setReadingBack(reading),
    addChannel: (channel: Parameters<RealtimeStore["addChannel"]>[0]) =>
      store.addChannel(channel),
    reportIdle: (since: number | null) => store.reportIdle(since),
    subscribe: (fn: Parameters<RealtimeStore["subscribe"]>[0]) =>
      store.subscribe(fn),
    clearError: () => store.clearError(),
    reportError: (error: unknown) => store.reportError(error),
  };
}
