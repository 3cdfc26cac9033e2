import type { Poll } from "../../core/records/events";
import { whenText } from "../model";
import { answeredText } from "./pollMath";

export function PollMeta({ poll, now }: { poll: Poll; now: number }) {
  const parts = [
    poll.closed
      ? "Закрыт"
      : poll.closes_at
        ? `Закроется ${whenText(new Date(poll.closes_at), new Date(now))}`
        : "Без срока",
  ];
  if (poll.multi && poll.kind === "plain") parts.push("несколько ответов");
  if (poll.anonymous) parts.push("анонимно");
  parts.push(answeredText(poll.voters));
  return <span className="ev-poll-meta">{parts.join(" · ")}</span>;
}
