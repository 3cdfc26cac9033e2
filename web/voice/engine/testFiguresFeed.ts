import { act } from "@testing-library/react";
import type { ConnectionFigures } from "../../core/signedIn/features";
import { FiguresHub } from "./figuresHub";

/** A figures feed for tests, and a way to give a voice new figures on it. */
export function testFiguresFeed(ownIdentity = "u0") {
  const figures = new Map<string, ConnectionFigures>();
  const feed = new FiguresHub({
    of: (identity) => figures.get(identity) ?? {},
    ownIdentity: () => ownIdentity,
  });
  const measure = (identity: string, now: ConnectionFigures) =>
    act(() => {
      figures.set(identity, now);
      feed.changed();
    });
  return { feed, measure };
}
