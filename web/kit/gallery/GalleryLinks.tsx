import { diffStrings } from "../links/diffStrings";
import { linkAction } from "../links/linkAction";
import type { MessageLink } from "../links/linkTypes";
import { splitAroundHost } from "../links/splitAroundHost";
import { splitLinks } from "../links/splitLinks";
import { Section } from "./Section";

const LINKS: MessageLink[] = [
  {
    url: "https://steamcommunity.com/id/anna",
    host: "steamcommunity.com",
    verdict: "known",
  },
  {
    url: "https://steamcommunlty.com/trade",
    host: "steamcommunlty.com",
    verdict: "lookalike",
    like: "steamcommunity.com",
  },
  {
    url: "https://trusted.com@evil.example/login",
    host: "evil.example",
    verdict: "",
  },
];
const BODY =
  "Мой профиль https://steamcommunity.com/id/anna, обмен тут https://steamcommunlty.com/trade и ещё https://trusted.com@evil.example/login <b>не разметка</b>";

export function GalleryLinks() {
  const diff = diffStrings("steamcommunlty.com", "steamcommunity.com");
  const parts = splitAroundHost(LINKS[2]!.url, "evil.example");
  return (
    <Section title="Ссылки">
      <p className="gallery-message">
        {splitLinks(BODY, LINKS).map((span, i) =>
          span.link ? (
            <a
              key={i}
              href="#"
              className="gallery-link"
              data-tip={`${linkAction(span.link, true, new Set())} · ${linkAction(span.link, false, new Set())}`}
              onClick={(e) => e.preventDefault()}
            >
              {span.text}
            </a>
          ) : (
            <span key={i}>{span.text}</span>
          ),
        )}
      </p>
      <p className="mono gallery-diff">
        {diff.head}
        <mark>{diff.odd}</mark>
        {diff.tail}
      </p>
      <p className="mono hint">
        {parts.before}
        <b className="gallery-host">{parts.host}</b>
        {parts.after}
      </p>
    </Section>
  );
}
