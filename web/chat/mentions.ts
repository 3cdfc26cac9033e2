import type { Message } from "../core/records/messages";
import type { UserSummary } from "../core/records/users";

export type MentionSpan =
  | { text: string; handle?: undefined; everyone?: undefined }
  | { text: string; handle: string; everyone?: undefined }
  | { text: string; everyone: true; handle?: undefined };

export interface MentionCandidate {
  handle: string;
  name: string;
  /** Absent for the everyone entry. */
  user?: UserSummary;
}

export const EVERYONE_WORDS: readonly string[] = ["все", "everyone"];

// "@" must not follow a word, a dot, another "@" or a slash (mail addresses, paths), and the
// mention must not run on into a word; a handle never ends with a dot.
const MENTION =
  /(?<![\p{L}\p{N}_.@/])@(все|everyone|[a-z0-9_](?:[a-z0-9_.]*[a-z0-9_])?)(?![\p{L}\p{N}_])/giu;

const TYPED_MENTION = /(?:^|[^\p{L}\p{N}_.@/])@([\p{L}\p{N}_.]{0,32})$/u;

const isEveryoneWord = (word: string) =>
  EVERYONE_WORDS.includes(word.toLowerCase());

export function splitMentions(
  body: string,
  isKnownHandle: (handle: string) => boolean,
  allowEveryone: boolean,
): MentionSpan[] {
  const spans: MentionSpan[] = [];
  let plain = "";
  let from = 0;
  for (const match of body.matchAll(MENTION)) {
    const word = match[1];
    const everyone = isEveryoneWord(word);
    const handle = word.toLowerCase();
    const accepted = everyone ? allowEveryone : isKnownHandle(handle);
    if (!accepted) continue;
    plain += body.slice(from, match.index);
    if (plain) spans.push({ text: plain });
    plain = "";
    spans.push(
      everyone
        ? { text: match[0], everyone: true }
        : { text: match[0], handle },
    );
    from = match.index + match[0].length;
  }
  plain += body.slice(from);
  if (plain) spans.push({ text: plain });
  return spans;
}

export function mentionedHandles(body: string): string[] {
  return [...body.matchAll(MENTION)]
    .map((match) => match[1].toLowerCase())
    .filter((word) => !isEveryoneWord(word));
}

export function mentionQueryAt(
  text: string,
  caret: number,
): { start: number; query: string } | null {
  const match = TYPED_MENTION.exec(text.slice(0, caret));
  if (!match) return null;
  const query = match[1];
  return { start: caret - query.length - 1, query: query.toLowerCase() };
}

function rankOf(candidate: MentionCandidate, query: string): number | null {
  const handle = candidate.handle.toLowerCase();
  const name = candidate.name.toLowerCase();
  if (handle.startsWith(query)) return 0;
  if (name.startsWith(query)) return 1;
  if (handle.includes(query) || name.includes(query)) return 2;
  return null;
}

export function rankMentionCandidates(
  candidates: readonly MentionCandidate[],
  query: string,
  limit = 8,
): MentionCandidate[] {
  const collator = new Intl.Collator("ru");
  return candidates
    .map((candidate) => ({ candidate, rank: rankOf(candidate, query) }))
    .filter(
      (entry): entry is { candidate: MentionCandidate; rank: number } =>
        entry.rank !== null,
    )
    .sort(
      (a, b) =>
        a.rank - b.rank || collator.compare(a.candidate.name, b.candidate.name),
    )
    .slice(0, limit)
    .map((entry) => entry.candidate);
}

export function mentionsUser(
  message: Pick<Message, "body" | "mentions" | "mention_everyone">,
  user: { id: string; handle: string | null },
): boolean {
  if (message.mention_everyone) return true;
  if (Array.isArray(message.mentions))
    return message.mentions.includes(user.id);
  const handle = user.handle?.toLowerCase();
  return !!handle && mentionedHandles(message.body).includes(handle);
}
