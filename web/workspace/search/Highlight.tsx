import { findFolded } from "./scoreText";

/** The text with the query's first occurrence marked; both are shown as text only. */
export function Highlight({ text, query }: { text: string; query: string }) {
  const at = query === "" ? -1 : findFolded(text, query);
  if (at < 0) return <>{text}</>;
  const end = at + query.length;
  return (
    <>
      {text.slice(0, at)}
      <mark className="search-hit">{text.slice(at, end)}</mark>
      {text.slice(end)}
    </>
  );
}
