import { useMemo, useState } from "react";
import type { ApiClient } from "../../core/api/apiClient";
import { convertLayout } from "./layoutConversion";
import { foundNothing, localSearch, type LocalSources } from "./localSearch";
import { parseQuery, textForTab } from "./parseQuery";
import { mergeRows, searchGroups } from "./searchRows";
import {
  SERVER_QUERY_MIN,
  type SearchGroup,
  type SearchScope,
} from "./searchScopes";
import { useServerSearch } from "./useServerSearch";

/**
 * What the palette lists for the typed text: the scope, the query after any keyboard layout
 * correction, the groups of rows with the service's answer merged in, and the status line.
 */
export function usePaletteQuery(api: ApiClient, sources: LocalSources) {
  const [text, setText] = useState("");
  const [tab, setTab] = useState<SearchScope>("all");
  // The typed query the user asked to keep as it is ("Искать «…»").
  const [kept, setKept] = useState<string | null>(null);
  const { scope, query } = parseQuery(text, tab);

  const typedLocal = useMemo(
    () => localSearch(query, sources),
    [query, sources],
  );
  const converted = convertLayout(query);
  const convertedLocal = useMemo(
    () => localSearch(converted, sources),
    [converted, sources],
  );
  const corrected =
    query !== "" &&
    kept !== query &&
    converted !== query &&
    foundNothing(typedLocal) &&
    !foundNothing(convertedLocal);
  const effective = corrected ? converted : query;
  const local = corrected ? convertedLocal : typedLocal;

  const server = useServerSearch(
    api,
    effective,
    effective.length >= SERVER_QUERY_MIN && scope !== "actions",
  );
  const { answer, pending } = server;
  const result = answer?.result;
  const merged =
    result && answer.query === effective
      ? { result, stale: false }
      : result && pending
        ? { result, stale: true }
        : null;
  const groups: SearchGroup[] = searchGroups(
    scope,
    effective,
    mergeRows(local, merged),
  );
  const error =
    answer?.error !== undefined && answer.query === effective
      ? answer.error
      : null;

  let status: string | null = null;
  if (pending) status = "Ищем…";
  else if (error !== null) status = error;
  else if (groups.length === 0)
    status =
      scope === "messages" && effective.length < SERVER_QUERY_MIN
        ? "Наберите хотя бы две буквы"
        : effective !== ""
          ? `Ничего не нашли по «${effective}»`
          : "Здесь пока пусто";

  return {
    text,
    setText,
    scope,
    query: effective,
    /** The corrected query and the typed one, while the layout was corrected. */
    correction: corrected ? { converted, typed: query } : null,
    keepTyped: () => setKept(query),
    chooseTab: (next: SearchScope) => {
      setTab(next);
      setText((now) => textForTab(now, next));
    },
    groups,
    status,
    server,
  };
}
