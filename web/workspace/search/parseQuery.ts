import { SEARCH_SCOPES, type SearchScope } from "./searchScopes";

export interface ParsedQuery {
  scope: SearchScope;
  query: string;
}

function prefixScope(text: string) {
  return SEARCH_SCOPES.find(
    (scope) => scope.prefix !== null && text.startsWith(scope.prefix),
  );
}

/**
 * A leading prefix ("#", "@", ">") names the scope and is not part of the query; otherwise
 * the selected tab does. Runs of white space count as one space.
 */
export function parseQuery(text: string, tab: SearchScope): ParsedQuery {
  const named = prefixScope(text);
  const rest = named ? text.slice(named.prefix!.length) : text;
  return {
    scope: named ? named.id : tab,
    query: rest.trim().replace(/\s+/g, " "),
  };
}

/** The text once the user picks a tab: a prefix naming another scope goes. */
export function textForTab(text: string, tab: SearchScope): string {
  const named = prefixScope(text);
  return named && named.id !== tab ? text.slice(named.prefix!.length) : text;
}
