import { describe, expect, it } from "vitest";
import { loadReadySeconds, storeReadySeconds } from "./readySeconds";
import {
  capitalize,
  notReadyText,
  readyStatus,
  readyTally,
  readyTallyText,
} from "./readyTally";
import { readyCheckOf } from "./testReadyCheck";

const tallyOf = (states: Record<string, string | null>, ended = true) =>
  readyTally(readyCheckOf({ states }), ended);

describe("tally texts", () => {
  it.each([
    [{ me: "not_ready", vera: "pending" }, "не готов 1, ждём 1"],
    [{ me: "pending", vera: "pending" }, "ждём 2"],
    [{ me: "not_ready", vera: "not_ready" }, "не готов 2"],
    [{ me: "ready", vera: "ready" }, "все ответили"],
  ])("%j while running reads %s", (states, text) => {
    expect(readyTallyText(tallyOf(states, false))).toBe(text);
  });

  it.each([
    [{ me: "ready", vera: "not_ready" }, "Не готов: Вера"],
    [{ me: "not_ready", vera: "ready" }, "Не готовы: вы"],
    [{ me: "not_ready", vera: "not_ready" }, "Не готовы: вы, Вера"],
    [{ me: "ready", vera: "pending" }, "Не ответил: Вера"],
    [{ me: "pending", vera: "pending" }, "Не ответили: вы, Вера"],
    [{ me: "not_ready", vera: "pending" }, "Не готовы: вы. Не ответил: Вера"],
    [{ me: "ready", vera: "ready" }, ""],
  ])("after the end, %j reads %j", (states, text) => {
    expect(notReadyText(tallyOf(states), "me")).toBe(text);
  });

  it("capitalises the first letter only", () => {
    expect(capitalize("не готов 1, ждём 1")).toBe("Не готов 1, ждём 1");
  });
});

describe("status", () => {
  it.each([
    [{}, false, "run"],
    [{ states: { me: "ready", vera: "ready" } }, true, "all"],
    [{ states: { me: "ready", vera: "left" } }, true, "all"],
    [{ states: { me: "ready" } }, true, "some"],
    [{ states: { boss: "left", me: "left", vera: "left" } }, true, "some"],
    [{ cancelled: true, done: true }, true, "cancel"],
  ] as const)("%j, ended %s: %s", (fields, ended, status) => {
    expect(readyStatus(readyCheckOf(fields), ended)).toBe(status);
  });
});

describe("stored length per channel", () => {
  it.each([
    ["a stored choice", JSON.stringify({ c: 60 }), 60],
    ["a length that is not offered", JSON.stringify({ c: 45 }), 30],
    ["another channel only", JSON.stringify({ d: 15 }), 30],
    ["damaged storage", "{oops", 30],
    ["a list instead of a map", "[15]", 30],
  ])("%s loads as the right length", (_, stored, seconds) => {
    localStorage.setItem("pelk:ready-seconds", stored);
    expect(loadReadySeconds("c")).toBe(seconds);
  });

  it("merges one channel's choice into the others", () => {
    localStorage.setItem("pelk:ready-seconds", JSON.stringify({ d: 15 }));
    storeReadySeconds("c", 60);
    expect(loadReadySeconds("c")).toBe(60);
    expect(loadReadySeconds("d")).toBe(15);
  });
});
