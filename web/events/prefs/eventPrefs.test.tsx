import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
} from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { EventPrefsSection } from "./EventPrefsSection";
import {
  loadEventPrefs,
  resetEventPrefsForTests,
  setEventPrefs,
} from "./eventPrefs";

const DEFAULTS = {
  autojoin: false,
  offered: false,
  remindDay: true,
  remind30: true,
  sound: true,
  evenMuted: true,
};

beforeEach(() => {
  localStorage.clear();
  resetEventPrefsForTests();
});

afterEach(cleanup);

const stored = () => JSON.parse(localStorage.getItem("pelk:event-prefs")!);

describe("event preferences", () => {
  it.each([
    ["nothing stored", null, DEFAULTS],
    ["damaged text", "{oops", DEFAULTS],
    ["a list", "[true]", DEFAULTS],
    [
      "some fields, one of a wrong type",
      JSON.stringify({ autojoin: true, sound: false, remind30: "no" }),
      { ...DEFAULTS, autojoin: true, sound: false },
    ],
  ])(
    "%s loads as the defaults with the stored fields over them",
    (_, text, prefs) => {
      if (text !== null) localStorage.setItem("pelk:event-prefs", text);
      expect(loadEventPrefs()).toEqual(prefs);
    },
  );

  it("reads storage once per page", () => {
    expect(loadEventPrefs().sound).toBe(true);
    localStorage.setItem("pelk:event-prefs", JSON.stringify({ sound: false }));
    expect(loadEventPrefs().sound).toBe(true);
  });

  it("writes the whole value and keeps it in memory when storage refuses", () => {
    setEventPrefs({ remindDay: false });
    expect(stored()).toEqual({ ...DEFAULTS, remindDay: false });

    const refuse = vi
      .spyOn(Storage.prototype, "setItem")
      .mockImplementation(() => {
        throw new Error("quota");
      });
    expect(() => setEventPrefs({ sound: false })).not.toThrow();
    expect(loadEventPrefs()).toMatchObject({ remindDay: false, sound: false });
    refuse.mockRestore();
  });
});

describe("EventPrefsSection", () => {
  it("shows the current values and changes them, live", () => {
    setEventPrefs({ remind30: false });
    render(<EventPrefsSection />);
    const remind30 = screen.getByRole("switch", { name: "За 30 минут" });
    expect(remind30).not.toBeChecked();
    expect(screen.getByRole("switch", { name: "За сутки" })).toBeChecked();

    fireEvent.click(screen.getByRole("switch", { name: "Со звуком" }));
    expect(stored().sound).toBe(false);
    act(() => setEventPrefs({ remind30: true }));
    expect(remind30).toBeChecked();
  });

  it.each([true, false])(
    "deciding on joining by itself (%s) marks the offer as made",
    (autojoin) => {
      setEventPrefs({ autojoin: !autojoin });
      render(<EventPrefsSection />);
      fireEvent.click(
        screen.getByRole("switch", { name: "Заходить в голос самому" }),
      );
      expect(stored()).toMatchObject({ autojoin, offered: true });
    },
  );
});
