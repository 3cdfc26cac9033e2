import type { ApiClient } from "../api/apiClient";
import { logEvent } from "../journal/journal";
import { RealtimeStore } from "./realtimeStore";
import type { RealtimeDeps } from "./realtimeTypes";

type EarlyDeps = Pick<RealtimeDeps, "userId" | "onAuthLost"> &
  Partial<Pick<RealtimeDeps, "createSocket" | "random" | "storage">>;

// With a stored session the realtime store starts as soon as the account is known: its
// socket, view announcement, the community's detail and the open channel's messages then run
// beside the signed-in part's download and the workspace's first render, which finds them
// loaded. What the page's features hear waits until the signed-in root takes the store.
const early = new WeakMap<ApiClient, RealtimeStore>();

export function startRealtimeEarly(api: ApiClient, deps: EarlyDeps): void {
  if (early.has(api)) return;
  const store = new RealtimeStore({
    ...deps,
    api,
    // Voice actions reach the page through the held news, by then with the root's handler.
    onVoiceAction: () => {},
  });
  store.holdNews();
  try {
    store.start();
  } catch (error) {
    // The signed-in root then makes its own store, as it does without a stored session.
    store.stop();
    logEvent("events.early_start_failed", { error });
    return;
  }
  early.set(api, store);
}

/** The store started early for this account, if any; it stays there until adopted. */
export function earlyRealtime(
  api: ApiClient,
  userId: string,
): RealtimeStore | null {
  const store = early.get(api);
  return store && store.deps.userId === userId ? store : null;
}

/** The signed-in root took the store: from now on it stops it. */
export function adoptEarlyRealtime(store: RealtimeStore): void {
  if (early.get(store.deps.api) === store) early.delete(store.deps.api);
}

/** Signed out (or the token refused) before the root took it: the early store stops. */
export function dropEarlyRealtime(api: ApiClient): void {
  early.get(api)?.stop();
  early.delete(api);
}
