import { createContext, useContext, useSyncExternalStore } from "react";
import type {
  ConnectionFigures,
  FiguresFeed,
} from "../../core/signedIn/features";

/** The main room's connection figures for the tiles below the room that has them. */
export const FiguresContext = createContext<FiguresFeed | null>(null);

const NO_FEED = () => () => {};

/**
 * This participant's connection figures as they are now: a render of the calling component
 * alone when they move. Without a feed (a view shown outside a call's engine) the figures it
 * was handed stand.
 */
export function useFiguresIn(
  feed: FiguresFeed | null,
  identity: string | null,
  shown: ConnectionFigures,
): ConnectionFigures {
  return useSyncExternalStore(feed?.subscribe ?? NO_FEED, () =>
    feed && identity !== null ? feed.of(identity) : shown,
  );
}

/** The participant with its figures as they are now, read from the room around. */
export function useFiguresNow<
  P extends { identity: string; stats: ConnectionFigures },
>(participant: P): P {
  const figures = useFiguresIn(
    useContext(FiguresContext),
    participant.identity,
    participant.stats,
  );
  return figures === participant.stats
    ? participant
    : { ...participant, stats: figures };
}
