export type QueryValue = string | number | boolean | null | undefined;

// Every inserted value is encoded, so an id, handle or code can never reach another route.
export function apiPath(
  parts: TemplateStringsArray,
  ...values: (string | number)[]
): string {
  return parts.reduce(
    (path, part, i) => path + encodeURIComponent(String(values[i - 1])) + part,
  );
}

// Absent values are left out; the rest keep their order.
export function withQuery(
  path: string,
  query: Record<string, QueryValue>,
): string {
  const params = new URLSearchParams();
  for (const [key, value] of Object.entries(query)) {
    if (value !== undefined && value !== null)
      params.append(key, String(value));
  }
  const search = params.toString();
  return search === "" ? path : `${path}?${search}`;
}

// Sign-in tickets and invite codes are credentials; journal entries show the route only.
const SECRET_SEGMENTS: [RegExp, string][] = [
  [/^(\/api\/auth\/steam\/tickets\/)[^/]+/, "$1:ticket"],
  [/^(\/api\/invites\/)[^/]+/, "$1:code"],
];

export function journalPath(path: string): string {
  const bare = path.split("?")[0];
  return SECRET_SEGMENTS.reduce(
    (out, [pattern, by]) => out.replace(pattern, by),
    bare,
  );
}
