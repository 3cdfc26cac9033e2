import { describe, expect, it } from "vitest";
import {
  applyTypingEvent,
  NO_TYPING,
  sweepTyping,
  typingNames,
  type TypingState,
} from "./typingState";
import { typingText } from "./typingText";

describe("typingText", () => {
  it.each([
    [[], null],
    [["Аня"], "Аня печатает…"],
    [["Аня", "Боря"], "Аня и Боря печатают…"],
    [["Аня", "Боря", "Вера"], "Аня, Боря и Вера печатают…"],
    [["Аня", "Боря", "Вера", "Глеб"], "Аня, Боря и ещё 2 печатают…"],
  ])("%j", (names, text) => {
    expect(typingText(names)).toBe(text);
  });
});

const typing = (channel: string, user: string, name = user) => ({
  type: "typing",
  data: { channel_id: channel, user_id: user, name },
});

function run(events: ReturnType<typeof typing>[], now = 0): TypingState {
  return events.reduce((s, e) => applyTypingEvent(s, e, now), NO_TYPING);
}

describe("typing state", () => {
  it("lists people in the order they started; a repeat keeps its place", () => {
    const state = run([typing("c", "a"), typing("c", "b"), typing("c", "a")]);
    expect(typingNames(state, "ch:c")).toEqual(["a", "b"]);
  });

  it("a message of the author ends their typing at once; someone coming back goes last", () => {
    let state = run([typing("c", "a"), typing("c", "b")]);
    state = applyTypingEvent(
      state,
      {
        type: "message.created",
        data: { channel_id: "c", author: { id: "a" } },
      },
      0,
    );
    expect(typingNames(state, "ch:c")).toEqual(["b"]);
    state = applyTypingEvent(state, typing("c", "a"), 0);
    expect(typingNames(state, "ch:c")).toEqual(["b", "a"]);
  });

  it("direct chats have their own places", () => {
    let state = applyTypingEvent(
      NO_TYPING,
      { type: "dm.typing", data: { chat_id: "d", user_id: "u", name: "Аня" } },
      0,
    );
    expect(typingNames(state, "dm:d")).toEqual(["Аня"]);
    state = applyTypingEvent(
      state,
      {
        type: "dm.message",
        data: { chat_id: "d", message: { author: { id: "u" } } },
      },
      0,
    );
    expect(typingNames(state, "dm:d")).toEqual([]);
  });

  it("entries run out 7 seconds after the last signal", () => {
    let state = run([typing("c", "a")], 0);
    state = applyTypingEvent(state, typing("c", "a"), 5000);
    expect(sweepTyping(state, 11_999)).toBe(state);
    expect(typingNames(sweepTyping(state, 12_000), "ch:c")).toEqual([]);
  });

  it("reconnecting clears everything; a message with nobody typing changes nothing", () => {
    const state = run([typing("c", "a")]);
    expect(
      applyTypingEvent(state, { type: "reconnected", data: {} }, 0).size,
    ).toBe(0);
    const quiet = applyTypingEvent(
      NO_TYPING,
      {
        type: "message.created",
        data: { channel_id: "c", author: { id: "a" } },
      },
      0,
    );
    expect(quiet).toBe(NO_TYPING);
  });
});
