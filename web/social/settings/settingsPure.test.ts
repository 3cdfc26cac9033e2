import { describe, expect, it } from "vitest";
import type { Me } from "../../core/records/users";
import { hexFieldText, isHexColor } from "./bannerColors";
import { handleLocked, nextHandleChangeText } from "./handleDates";
import { maskEmail } from "./privacyOptions";
import { normalHandle, profileChanges, profileForm } from "./profileForm";
import { settingsTabsFor } from "./settingsTabs";

const me = {
  display_name: "Анна",
  handle: "anna_b",
  about: "играю вечерами",
} as Me;

describe("profile change set", () => {
  it.each([
    ["  @Anna_B ", "anna_b"],
    ["@ANNA.b", "anna.b"],
    ["", ""],
  ])("handle %j is checked as %j", (typed, normal) => {
    expect(normalHandle(typed)).toBe(normal);
  });

  it.each<[string, Partial<ReturnType<typeof profileForm>>, object]>([
    ["nothing typed", {}, {}],
    ["the current handle in capitals", { handle: "@ANNA_B" }, {}],
    ["about with only spaces added", { about: " играю вечерами  " }, {}],
    [
      "a name with runs of spaces",
      { display_name: "  Анна   Б " },
      { display_name: "Анна Б" },
    ],
    ["a new handle", { handle: " @New.One" }, { handle: "new.one" }],
    ["new about text", { about: "капитан" }, { about: "капитан" }],
  ])("%s sends %j", (_, typed, expected) => {
    expect(profileChanges(me, { ...profileForm(me), ...typed })).toEqual(
      expected,
    );
  });
});

describe("banner hex field", () => {
  it.each([
    ["2A6FD6", "#2A6FD6", true],
    ["#2a6fd6", "#2A6FD6", true],
    ["2a6fd", "#2A6FD", false],
    ["", "", false],
  ])("%j shows %j (valid: %s)", (typed, shown, valid) => {
    expect(hexFieldText(typed)).toBe(shown);
    expect(isHexColor(hexFieldText(typed))).toBe(valid);
  });
});

describe("handle change limit", () => {
  const now = Date.parse("2026-03-10T12:00:00Z");
  it.each([
    [null, false],
    ["2026-03-09T12:00:00Z", false],
    ["2026-03-12T12:00:00Z", true],
  ])("next change at %j locks the field: %s", (at, locked) => {
    expect(handleLocked(at, now)).toBe(locked);
  });

  it("names the day and month in Russian", () => {
    expect(nextHandleChangeText("2026-03-12T12:00:00Z")).toBe(
      "Сменить ник можно с 12 марта, не чаще раза в 7 дней.",
    );
  });
});

it.each([
  ["anna@mail.example", "a***@mail.example"],
  ["x@y.z", "x***@y.z"],
])("maskEmail(%j) is %j", (email, masked) => {
  expect(maskEmail(email)).toBe(masked);
});

describe("settings tabs", () => {
  it("a guest gets six tabs, «Аккаунт» for the profile and no privacy tab", () => {
    expect(settingsTabsFor({ is_guest: true }).map((tab) => tab.label)).toEqual(
      ["Голос", "Клавиши", "Звуки", "Мероприятия", "Аккаунт", "Приложение"],
    );
  });

  it("an account gets all seven with «Профиль» and «Приватность»", () => {
    const labels = settingsTabsFor({ is_guest: false }).map((t) => t.label);
    expect(labels).toHaveLength(7);
    expect(labels).toContain("Профиль");
    expect(labels).toContain("Приватность");
  });
});
