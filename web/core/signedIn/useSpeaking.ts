import { createContext, useContext, useSyncExternalStore } from "react";
import type { SpeakingFeed } from "./features";

/** The main room's speaking flags for the tiles, cards and rows below the one who has them. */
export const SpeakingContext = createContext<SpeakingFeed | null>(null);

const NO_FEED = () => () => {};

/**
 * Whether this voice speaks now: a render of the calling component alone when it changes.
 * Without a feed (a view shown outside a call's engine) the flag it was handed stands.
 */
export function useSpeakingIn(
  feed: SpeakingFeed | null,
  identity: string | null,
  shown: boolean,
): boolean {
  return useSyncExternalStore(feed?.subscribe ?? NO_FEED, () =>
    feed && identity !== null ? feed.speaking(identity) : shown,
  );
}

/** `useSpeakingIn` with the feed of the nearest room or map around. */
export function useSpeaking(identity: string, shown: boolean): boolean {
  return useSpeakingIn(useContext(SpeakingContext), identity, shown);
}

/** The participant as it is now: the same object while its speaking flag holds. */
export function useSpeakingNow<
  P extends { identity: string; isSpeaking: boolean },
>(participant: P): P {
  const speaking = useSpeaking(participant.identity, participant.isSpeaking);
  return speaking === participant.isSpeaking
    ? participant
    : { ...participant, isSpeaking: speaking };
}

/** Who of these speaks now, in their order: re-rendered only when that list changes. */
export function useSpeakingAmongIn(
  feed: SpeakingFeed | null,
  identities: readonly string[],
  shown: (identity: string) => boolean,
): readonly string[] {
  const key = useSyncExternalStore(feed?.subscribe ?? NO_FEED, () =>
    identities
      .filter((identity) => (feed ? feed.speaking(identity) : shown(identity)))
      .join("\n"),
  );
  return key ? key.split("\n") : [];
}

/** `useSpeakingAmongIn` with the feed of the nearest room or map around. */
export function useSpeakingAmong(
  identities: readonly string[],
  shown: (identity: string) => boolean,
): readonly string[] {
  return useSpeakingAmongIn(useContext(SpeakingContext), identities, shown);
}
