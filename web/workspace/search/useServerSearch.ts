import { useEffect, useState } from "react";
import type { ApiClient } from "../../core/api/apiClient";
import type { SearchResult } from "../../core/records/workspace";
import {
  SEARCH_SLOW_MS,
  SEARCH_WAITING_MS,
  SERVER_SEARCH_DELAY_MS,
} from "./searchScopes";
import { searchFailureText } from "./searchFailureText";

/** The last answer the service gave, with the query it answered. */
export type ServerAnswer =
  | { query: string; result: SearchResult; error?: undefined }
  | { query: string; error: string; result?: undefined };

export interface ServerSearch {
  answer: ServerAnswer | null;
  /** An answer for the current query is still to come. */
  pending: boolean;
  /** Pending long enough to show it quietly, and long enough to say so. */
  waiting: boolean;
  slow: boolean;
}

/**
 * Asks the service once typing rests. A newer query cancels the waiting call, and an answer
 * that arrives for an older query is dropped.
 */
export function useServerSearch(
  api: ApiClient,
  query: string,
  enabled: boolean,
): ServerSearch {
  const [answer, setAnswer] = useState<ServerAnswer | null>(null);
  const [waited, setWaited] = useState({ query: "", ms: 0 });

  useEffect(() => {
    if (!enabled) return;
    let current = true;
    const timer = setTimeout(() => {
      api.search(query).then(
        (result) => current && setAnswer({ query, result }),
        (error: unknown) =>
          current && setAnswer({ query, error: searchFailureText(error) }),
      );
    }, SERVER_SEARCH_DELAY_MS);
    return () => {
      current = false;
      clearTimeout(timer);
    };
  }, [api, query, enabled]);

  const pending = enabled && answer?.query !== query;
  useEffect(() => {
    if (!pending) return;
    const timers = [SEARCH_WAITING_MS, SEARCH_SLOW_MS].map((ms) =>
      setTimeout(() => setWaited({ query, ms }), ms),
    );
    return () => timers.forEach(clearTimeout);
  }, [pending, query]);

  const waitedMs = pending && waited.query === query ? waited.ms : 0;
  return {
    answer,
    pending,
    waiting: waitedMs >= SEARCH_WAITING_MS,
    slow: waitedMs >= SEARCH_SLOW_MS,
  };
}
