import { ApiClient } from "../api/apiClient";
import { defaultApiBases } from "../api/bases";
import { askEarly } from "../api/earlyAnswers";
import { ServerSwitcher } from "../api/serverSwitcher";
import { loadSession, type StoredSession } from "../api/session";

interface StoredStart {
  session: StoredSession;
  switcher: ServerSwitcher;
  api: ApiClient;
  answered: Promise<void>;
}

let started: StoredStart | null = null;

const sameSession = (a: StoredSession, b: StoredSession) =>
  a.apiBase === b.apiBase && a.token === b.token;

/**
 * Run before React renders, first by the page's own small start script and again by the
 * main module (whichever runs first starts, the other finds that start): with a stored
 * session the client of that session is made now and asks for the account and the
 * community list at once, so their answers are on their way while the main module's files
 * come, the page renders and the signed-in part downloads. With several bases the session
 * first learns which one answers, as it does without this start. Null without a stored
 * session; else resolves once those early answers have come and the account's taker has
 * handled it (at once when none were asked for).
 */
export function startStoredSession(): Promise<void> | null {
  const session = loadSession();
  if (session.token === null) {
    started = null;
    return null;
  }
  if (started !== null && sameSession(started.session, session))
    return started.answered;
  const switcher = new ServerSwitcher(session.apiBase, defaultApiBases);
  const api = new ApiClient(switcher, session.token);
  const answered = switcher.switchable ? Promise.resolve() : askEarly(api);
  started = { session, switcher, api, answered };
  return answered;
}

/** The switcher made at the start for this stored session, if any. */
export function startedSwitcher(session: StoredSession): ServerSwitcher | null {
  return started !== null && sameSession(started.session, session)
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
