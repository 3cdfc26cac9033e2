import type { MessageLink } from "./linkTypes";

export interface TextSpan {
  text: string;
  link?: MessageLink;
}

export function splitLinks(
  body: string,
  links: readonly MessageLink[] | null | undefined,
): TextSpan[] {
  const usable = (links ?? []).filter((l) => l.url.length > 0);
  if (usable.length === 0) return [{ text: body }];
  const spans: TextSpan[] = [];
  let from = 0;
  for (;;) {
    let best: { at: number; link: MessageLink } | null = null;
    for (const link of usable) {
      const at = body.indexOf(link.url, from);
      if (at < 0) continue;
      if (
        !best ||
        at < best.at ||
        (at === best.at && link.url.length > best.link.url.length)
      )
        best = { at, link };
    }
    if (!best) break;
    if (best.at > from) spans.push({ text: body.slice(from, best.at) });
    spans.push({ text: best.link.url, link: best.link });
    from = best.at + best.link.url.length;
  }
  if (from < body.length) spans.push({ text: body.slice(from) });
  return spans;
}
