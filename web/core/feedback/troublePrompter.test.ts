import { describe, expect, it } from "vitest";
import type { JournalEvent } from "../journal/journal";
import { TroublePrompter } from "./troublePrompter";

const MIN = 60_000;
const reconnect = (t: number): JournalEvent => ({
  t,
  kind: "voice.state",
  data: { state: "reconnecting" },
});
const drop = (t: number, stopped?: boolean): JournalEvent => ({
  t,
  kind: "events.close",
  data: stopped === undefined ? { code: 1006 } : { code: 1000, stopped },
});
const micError = (t: number): JournalEvent => ({
  t,
  kind: "voice.device.error",
});

describe("the trouble prompter", () => {
  it.each<{ name: string; feed: JournalEvent[]; suggested: (string | null)[] }>(
    [
      {
        name: "three reconnects within 5 minutes suggest a voice report once",
        feed: [reconnect(0), reconnect(MIN), reconnect(2 * MIN)],
        suggested: [null, null, "voice-reconnects"],
      },
      {
        name: "reconnects spread over more than 5 minutes suggest nothing",
        feed: [reconnect(0), reconnect(3 * MIN), reconnect(6 * MIN)],
        suggested: [null, null, null],
      },
      {
        name: "a fourth run within 20 minutes is not suggested, one after 20 minutes is",
        feed: [
          reconnect(0),
          reconnect(MIN),
          reconnect(2 * MIN),
          reconnect(10 * MIN),
          reconnect(11 * MIN),
          reconnect(12 * MIN),
          reconnect(22 * MIN),
          reconnect(23 * MIN),
          reconnect(24 * MIN),
        ],
        suggested: [
          null,
          null,
          "voice-reconnects",
          null,
          null,
          null,
          null,
          null,
          "voice-reconnects",
        ],
      },
      {
        name: "a mic error 2 minutes after another suggestion waits for the 5-minute pause",
        feed: [
          reconnect(0),
          reconnect(MIN),
          reconnect(2 * MIN),
          micError(4 * MIN),
          micError(8 * MIN),
        ],
        suggested: [null, null, "voice-reconnects", null, "mic-error"],
      },
      {
        name: "socket closes the page asked for do not count as drops",
        feed: [
          drop(0, true),
          drop(MIN, true),
          drop(2 * MIN, true),
          drop(3 * MIN),
        ],
        suggested: [null, null, null, null],
      },
      {
        name: "three real drops suggest a connection report",
        feed: [drop(0), drop(MIN), drop(2 * MIN)],
        suggested: [null, null, "events-drops"],
      },
      {
        name: "other voice states and kinds are ignored",
        feed: [
          { t: 0, kind: "voice.state", data: { state: "connected" } },
          { t: 1, kind: "voice.processing.error" },
          { t: 2, kind: "ui.hang" },
        ],
        suggested: [null, "mic-error", null],
      },
    ],
  )("$name", ({ feed, suggested }) => {
    const prompter = new TroublePrompter();
    expect(feed.map((e) => prompter.feed(e)?.kind ?? null)).toEqual(suggested);
  });

  it("names the category and text of a suggestion", () => {
    const prompter = new TroublePrompter();
    prompter.feed(drop(0));
    prompter.feed(drop(1));
    expect(prompter.feed(drop(2))).toEqual({
      kind: "events-drops",
      category: "connect",
      text: "Связь с сервером несколько раз обрывалась",
    });
  });
});
