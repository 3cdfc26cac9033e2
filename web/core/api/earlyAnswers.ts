import type { ApiClient } from "./apiClient";
import type { Community } from "../records/communities";
import type { Me } from "../records/users";

// With a stored session the account and the community list are asked for at once, as the
// main module runs: beside React's first render and the signed-in part's download. Whoever
// needs an answer takes it once; any later need asks the service again.
interface Early {
  me: Promise<Me> | null;
  communities: Promise<Community[]> | null;
  settled: Promise<void>;
}

const early = new WeakMap<ApiClient, Early>();

/**
 * Asks for the account and the community list once per client, answers kept to be taken.
 * Resolves once both have been answered, failures included.
 */
export function askEarly(api: ApiClient): Promise<void> {
  const asked = early.get(api);
  if (asked) return asked.settled;
  const me = api.me();
  const communities = api.communities();
  // Whoever takes them handles a failure; until then it is no unhandled rejection.
  const settled = Promise.allSettled([me, communities]).then(() => {});
  early.set(api, { me, communities, settled });
  return settled;
}

function take<K extends "me" | "communities">(
  api: ApiClient,
  key: K,
): Early[K] | null {
  const answers = early.get(api);
  if (!answers) return null;
  const answer = answers[key];
  answers[key] = null;
  return answer;
}

/**
 * The account: the early answer when one was asked for (once, a failure included, so a
 * refused token is handled as it always was), else a fresh request.
 */
export function accountOnce(api: ApiClient): Promise<Me> {
  return take(api, "me") ?? api.me();
}

/**
 * The community list: the early answer when one was asked for (once), else a fresh request;
 * an early request that failed is asked again.
 */
export function communitiesOnce(api: ApiClient): Promise<Community[]> {
  const answer = take(api, "communities");
  return answer ? answer.catch(() => api.communities()) : api.communities();
}
