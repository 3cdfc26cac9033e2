import { act } from "@testing-library/react";
import { SpeakingHub } from "./speakingHub";

/** A speaking feed for tests, and a way to make a voice start or stop speaking on it. */
export function testSpeakingFeed() {
  const speaking = new Set<string>();
  const feed = new SpeakingHub((identity) => speaking.has(identity));
  const speak = (identity: string, now: boolean) =>
    act(() => {
      if (now) speaking.add(identity);
      else speaking.delete(identity);
      feed.changed();
    });
  return { feed, speak };
}
