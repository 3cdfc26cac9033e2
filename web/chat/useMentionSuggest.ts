import { useState } from "react";
import {
  EVERYONE_WORDS,
  mentionQueryAt,
  rankMentionCandidates,
} from "./mentions";
import {
  EVERYONE_MENTION,
  MAX_MENTION_SUGGESTIONS,
  type MentionCandidate,
} from "./chatTypes";

interface SuggestInput {
  text: string;
  caret: number;
  focused: boolean;
  people: readonly MentionCandidate[];
  canMentionEveryone: boolean;
}

export function suggestionsFor(
  people: readonly MentionCandidate[],
  query: string,
  canMentionEveryone: boolean,
): MentionCandidate[] {
  const ranked = rankMentionCandidates(people, query, MAX_MENTION_SUGGESTIONS);
  const everyone =
    canMentionEveryone && EVERYONE_WORDS.some((word) => word.startsWith(query));
  return everyone ? [...ranked, EVERYONE_MENTION] : ranked;
}

/** The suggestion list of the mention typed at the caret, with its active entry. */
export function useMentionSuggest({
  text,
  caret,
  focused,
  people,
  canMentionEveryone,
}: SuggestInput) {
  const [active, setActiveAt] = useState({ start: -1, index: 0 });
  const [dismissedAt, setDismissedAt] = useState(-1);
  const typed = focused ? mentionQueryAt(text, caret) : null;
  const candidates = typed
    ? suggestionsFor(people, typed.query, canMentionEveryone)
    : [];
  const open =
    typed !== null && candidates.length > 0 && dismissedAt !== typed.start;
  const start = typed?.start ?? -1;
  // The choice survives typing on within the same mention, not a move to another one.
  const index =
    active.start === start ? Math.min(active.index, candidates.length - 1) : 0;

  const setActive = (next: number) => setActiveAt({ start, index: next });
  const move = (step: 1 | -1) =>
    setActive((index + step + candidates.length) % candidates.length);

  return {
    open,
    typed,
    candidates: open ? candidates : [],
    index,
    setActive,
    move,
    dismiss: () => setDismissedAt(start),
  };
}
