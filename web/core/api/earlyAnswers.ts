import type { ApiClient } from "./apiClient";
import type { Community } from "../records/communities";

// With a stored session the community list is asked for at once, beside the account and the
// signed-in part's download; the realtime store takes the answer when it starts instead of
// asking only then.
const early = new WeakMap<ApiClient, Promise<Community[]>>();

export function askCommunitiesEarly(api: ApiClient): void {
  if (early.has(api)) return;
  const answer = api.communities();
  // Whoever takes it handles a failure; until then it is no unhandled rejection.
  answer.catch(() => {});
  early.set(api, answer);
}

/**
 * The community list: the early answer when one was asked for (once), else a fresh request;
 * an early request that failed is asked again.
 */
export function communitiesOnce(api: ApiClient): Promise<Community[]> {
  const answer = early.get(api);
  if (!answer) return api.communities();
  early.delete(api);
  return answer.catch(() => api.communities());
}
