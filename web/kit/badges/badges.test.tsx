import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
} from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { badgeColor, BADGE_COLOR_NAMES } from "./badgeColors";
import {
  BADGE_GLYPHS,
  BADGE_ICONS,
  badgeGlyphPath,
  HEX_PATH,
} from "./badgeGlyphs";
import { BadgeGlyph } from "./BadgeGlyph";
import { BadgeMark } from "./BadgeMark";
import { BadgeSource } from "./BadgeSource";
import type { BadgeRecord } from "./badgeTypes";
import { CommunityContext } from "./CommunityContext";
import { featuredBadge } from "./featuredBadge";

afterEach(cleanup);

const platform = (over: Partial<BadgeRecord> = {}): BadgeRecord => ({
  id: "p1",
  name: "Первопроходец",
  description: "Был с pelk с первых дней",
  color: "violet",
  icon: "star",
  community_id: null,
  ...over,
});
const community = (over: Partial<BadgeRecord> = {}): BadgeRecord => ({
  ...platform(),
  id: "c1",
  name: "Ветеран рейдов",
  color: "amber",
  icon: "crown",
  community_id: "A",
  ...over,
});

const draw = (badge: BadgeRecord) =>
  render(<BadgeGlyph badge={badge} size={20} />).container.querySelector(
    "svg",
  )!;

describe("badge tables", () => {
  it("keeps the names in order", () => {
    expect(BADGE_COLOR_NAMES).toEqual([
      "amber",
      "red",
      "orange",
      "green",
      "teal",
      "blue",
      "violet",
      "pink",
      "gray",
    ]);
    expect(BADGE_ICONS).toEqual([
      "pelkin",
      "star",
      "crown",
      "flame",
      "shield",
      "heart",
      "bolt",
      "crosshair",
      "trophy",
      "skull",
      "music",
      "leaf",
    ]);
  });

  it.each([
    "gold",
    "",
    "constructor",
    "__proto__",
    "#ff0000",
    "red; background:url(x)",
    null,
  ])("colour %j falls back to gray", (name) =>
    expect(badgeColor(name)).toEqual({
      fill: "#7d8aa0",
      ink: "#fff",
      label: "Серый",
    }),
  );

  it.each(["unicorn", "toString", "", undefined])(
    "glyph %j falls back to the star",
    (name) => expect(badgeGlyphPath(name)).toBe(BADGE_GLYPHS.star),
  );
});

describe("BadgeGlyph", () => {
  it.each([
    [
      "a platform badge: hexagon in its fill, glyph in its ink",
      platform({ color: "teal", icon: "leaf" }),
      "path",
      "#2bb3a8",
      BADGE_GLYPHS.leaf,
      "#032724",
    ],
    [
      "a community badge: disc",
      community({ color: "red", icon: "heart" }),
      "circle",
      "#e5534b",
      BADGE_GLYPHS.heart,
      "#fff",
    ],
    [
      "a community badge coloured «gold»: gray disc",
      community({ color: "gold" }),
      "circle",
      "#7d8aa0",
      BADGE_GLYPHS.crown,
      "#fff",
    ],
    [
      "a community badge with icon syrup: star on a disc",
      community({ icon: "syrup" }),
      "circle",
      "#e7a73a",
      BADGE_GLYPHS.star,
      "#2f1f00",
    ],
  ])("%s", (_, badge, shape, fill, glyph, ink) => {
    const svg = draw(badge);
    const base = svg.firstElementChild!;
    expect(base.tagName).toBe(shape);
    expect(base).toHaveAttribute("fill", fill);
    if (shape === "path") expect(base).toHaveAttribute("d", HEX_PATH);
    const stroke = svg.querySelector(":scope > svg > path")!;
    expect(stroke).toHaveAttribute("d", glyph);
    expect(stroke).toHaveAttribute("stroke", ink);
  });

  it.each(["syrup", "bite", "beta"])(
    "draws the special art %s for a platform badge, ignoring its colour",
    (icon) => {
      const svg = draw(platform({ icon, color: "red" }));
      expect(svg.querySelector("linearGradient")).not.toBeNull();
      expect(svg.innerHTML).not.toContain("#e5534b");
    },
  );

  it("gives every drawn badge its own gradient and mask ids", () => {
    const { container } = render(
      <>
        <BadgeGlyph badge={platform({ icon: "bite" })} size={20} />
        <BadgeGlyph badge={platform({ icon: "bite" })} size={20} />
      </>,
    );
    const ids = [...container.querySelectorAll("[id]")].map((el) => el.id);
    expect(ids.length).toBeGreaterThan(2);
    expect(new Set(ids).size).toBe(ids.length);
    for (const ref of container.querySelectorAll("[fill^='url(#'], [mask]")) {
      const id = /url\(#([^)]+)\)/.exec(
        ref.getAttribute("fill") ?? ref.getAttribute("mask")!,
      )![1]!;
      expect(container.querySelector(`[id="${id}"]`)).not.toBeNull();
    }
  });
});

describe("featuredBadge", () => {
  it.each([
    ["a community badge asked in another community", community(), "B", null],
    ["a community badge asked in its community", community(), "A", "c1"],
    ["a community badge asked outside any community", community(), null, null],
    ["a platform badge in a community", platform(), "B", "p1"],
    ["a platform badge outside any community", platform(), undefined, "p1"],
    ["no featured badge", null, "A", null],
  ])("%s", (_, badge, where, expected) => {
    expect(featuredBadge({ badge }, where)?.id ?? null).toBe(expected);
  });
});

describe("BadgeSource", () => {
  it.each([
    ["platform", platform(), null, "Бейдж pelk", "is-platform"],
    [
      "community with its name",
      community({ community_name: "Ночной дозор" }),
      null,
      "Бейдж сообщества «Ночной дозор»",
      "is-community",
    ],
    [
      "community shown inside it",
      community(),
      { id: "A", name: "Рейдеры" },
      "Бейдж сообщества «Рейдеры»",
      "is-community",
    ],
    [
      "community shown elsewhere",
      community(),
      { id: "B", name: "Чужие" },
      "Бейдж сообщества",
      "is-community",
    ],
  ])("%s", (_, badge, context, text, kind) => {
    const { container } = render(
      <CommunityContext.Provider value={context}>
        <BadgeSource badge={badge} />
      </CommunityContext.Provider>,
    );
    const source = container.querySelector(".badge-source")!;
    expect(source).toHaveTextContent(text);
    expect(source).toHaveClass(kind);
  });

  it("uses the small brand icon for platform badges", () => {
    const { container } = render(<BadgeSource badge={platform()} />);
    expect(container.querySelector("img")).toHaveAttribute(
      "src",
      "/brand/pelk-icon-16.svg",
    );
  });
});

describe("BadgeMark", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());
  const wait = (ms: number) => act(() => vi.advanceTimersByTime(ms));
  const card = () => screen.queryByRole("tooltip");

  it.each([
    [platform(), "бейдж: Первопроходец, от pelk"],
    [community(), "бейдж: Ветеран рейдов, от сообщества"],
  ])("names itself and opts out of the generic tooltip", (badge, name) => {
    render(<BadgeMark badge={badge} />);
    const mark = screen.getByRole("img", { name });
    expect(mark).toHaveClass("badge-mark");
    expect(mark).toHaveAttribute("data-tip-off");
  });

  it("shows the card 350 ms after the pointer enters, not before, and hides it on leaving", () => {
    render(
      <BadgeMark badge={community({ description: "<b>не разметка</b>" })} />,
    );
    const mark = screen.getByRole("img");
    fireEvent.pointerEnter(mark, { pointerType: "mouse" });
    wait(349);
    expect(card()).toBeNull();
    fireEvent.pointerLeave(mark);
    wait(500);
    expect(card()).toBeNull();
    fireEvent.pointerEnter(mark, { pointerType: "mouse" });
    wait(350);
    expect(card()).toHaveClass("badge-card");
    expect(card()!.parentElement).toBe(document.body);
    expect(card()).toHaveTextContent("<b>не разметка</b>");
    expect(card()!.querySelector("b")).toBeNull();
    expect(card()!.style.getPropertyValue("--badge-color")).toBe("#e7a73a");
    fireEvent.pointerLeave(mark);
    expect(card()).toBeNull();
  });

  it.each([
    ["a scroll", () => fireEvent.scroll(document)],
    ["the window losing the focus", () => fireEvent(window, new Event("blur"))],
  ])("hides the card on %s", (_, hide) => {
    render(<BadgeMark badge={platform()} />);
    fireEvent.pointerEnter(screen.getByRole("img"), { pointerType: "mouse" });
    wait(350);
    hide();
    expect(card()).toBeNull();
  });

  it("shows no card for touch or without tip", () => {
    const { rerender } = render(<BadgeMark badge={platform()} />);
    fireEvent.pointerEnter(screen.getByRole("img"), { pointerType: "touch" });
    wait(1000);
    expect(card()).toBeNull();
    rerender(<BadgeMark badge={platform()} tip={false} />);
    fireEvent.pointerEnter(screen.getByRole("img"), { pointerType: "mouse" });
    wait(1000);
    expect(card()).toBeNull();
  });
});
