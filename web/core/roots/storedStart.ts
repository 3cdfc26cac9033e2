import { ApiClient } from "../api/apiClient";
import { defaultApiBases } from "../api/bases";
import { askEarly } from "../api/earlyAnswers";
import { ServerSwitcher } from "../api/serverSwitcher";
import { loadSession, type StoredSession } from "../api/session";

interface StoredStart {
  session: StoredSession;
  switcher: ServerSwitcher;
  api: ApiClient;
}

let started: StoredStart | null = null;

/**
 * Run by the main module before React renders: with a stored session the client of that
 * session is made now and asks for the account and the community list at once, so their
 * answers are on their way while the page renders and the signed-in part downloads. With
 * several bases the session first learns which one answers, as it does without this start.
 * Null without a stored session; else resolves once those early answers have come (at once
 * when none were asked for).
 */
export function startStoredSession(): Promise<void> | null {
  const session = loadSession();
  if (session.token === null) {
    started = null;
    return null;
  }
  const switcher = new ServerSwitcher(session.apiBase, defaultApiBases);
  const api = new ApiClient(switcher, session.token);
  started = { session, switcher, api };
  return switcher.switchable ? Promise.resolve() : askEarly(api);
}

/** The switcher made at the start for this stored session, if any. */
export function startedSwitcher(session: StoredSession): ServerSwitcher | null {
  return started !== null &&
    started.session.apiBase === session.apiBase &&
    started.session.token === session.token
    ? started.switcher
    : null;
}

/** The client made at the start, when it is the one of this switcher and token. */
export function startedClient(
  switcher: ServerSwitcher,
  token: string | null,
): ApiClient | null {
  return started !== null &&
    started.switcher === switcher &&
    started.api.token === token
    ? started.api
    : null;
}
