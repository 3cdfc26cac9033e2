import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Community } from "../core/records/communities";
import { CommunityRail } from "./CommunityRail";
import { railItems } from "./railItems";

const community = (
  id: string,
  name: string,
  unread = 0,
  mentions = 0,
): Community => ({
  id,
  name,
  owner_id: "o",
  afk_channel_id: null,
  afk_timeout_minutes: 15,
  unread,
  mentions,
});

const list = [
  community("c1", "Клуб pelk", 4, 2),
  community("c2", "Наши миксы", 3, 0),
  community("c3", "Тихая гавань"),
];

describe("rail items", () => {
  it.each<[string, string | null, boolean, string[], boolean[], number[]]>([
    [
      "the selected community shows no count and a plain label",
      "c1",
      false,
      ["Клуб pelk", "Наши миксы, есть непрочитанное", "Тихая гавань"],
      [false, true, false],
      [0, 0, 0],
    ],
    [
      "another community announces its mentions first",
      "c3",
      false,
      [
        "Клуб pelk, упоминаний: 2",
        "Наши миксы, есть непрочитанное",
        "Тихая гавань",
      ],
      [true, true, false],
      [2, 0, 0],
    ],
    [
      "with the home area active no community is active",
      "c1",
      true,
      [
        "Клуб pelk, упоминаний: 2",
        "Наши миксы, есть непрочитанное",
        "Тихая гавань",
      ],
      [true, true, false],
      [2, 0, 0],
    ],
  ])("%s", (_, selected, home, labels, unread, mentions) => {
    const items = railItems(list, selected, home);
    expect(items.map((i) => i.id)).toEqual(["c1", "c2", "c3"]);
    expect(items.map((i) => i.label)).toEqual(labels);
    expect(items.map((i) => i.unread)).toEqual(unread);
    expect(items.map((i) => i.mentions)).toEqual(mentions);
  });
});

afterEach(cleanup);

describe("CommunityRail", () => {
  const props = {
    onAdd: vi.fn(),
    onHome: vi.fn(),
    onCommunity: vi.fn(),
  };

  it("shows mention badges on other communities and switches on click", () => {
    const onCommunity = vi.fn();
    render(
      <CommunityRail
        {...props}
        onCommunity={onCommunity}
        ws={{ communities: list, selectedId: "c3" }}
        home={null}
      />,
    );
    const club = screen.getByRole("button", {
      name: "Клуб pelk, упоминаний: 2",
    });
    expect(club).toContainElement(
      screen.getByRole("img", { name: "упоминаний: 2" }),
    );
    const mixes = screen.getByRole("button", {
      name: "Наши миксы, есть непрочитанное",
    });
    expect(mixes).toHaveClass("is-unread");
    expect(mixes.querySelector(".badge")).toBeNull();
    expect(screen.getByRole("button", { name: "Тихая гавань" })).toHaveClass(
      "is-active",
    );
    expect(screen.getByRole("img", { name: "pelk" })).toBeInTheDocument();
    fireEvent.click(club);
    expect(onCommunity).toHaveBeenCalledWith("c1");
  });

  it("parks the marker above the list while the home area is active", () => {
    render(
      <CommunityRail
        {...props}
        ws={{ communities: list, selectedId: "c1" }}
        home={{ active: true, attention: 3 }}
      />,
    );
    const mark = document.querySelector<HTMLElement>(".rail-mark")!;
    expect(mark).not.toHaveClass("is-placed");
    expect(mark.style.getPropertyValue("--rail-at")).toBe("");
    const home = screen.getByRole("button", {
      name: "Друзья и личные сообщения, новых: 3",
    });
    expect(home).toHaveClass("is-active");
    // The home item's own count hides while it is open.
    expect(home.querySelector(".badge")).toBeNull();
  });

  it("places the marker by the active item's index, reading no layout as it renders or moves", () => {
    const reads = (
      [
        "offsetTop",
        "offsetHeight",
        "offsetLeft",
        "offsetWidth",
        "clientHeight",
        "scrollTop",
      ] as const
    ).map((key) => vi.spyOn(HTMLElement.prototype, key, "get"));
    const boxes = vi.spyOn(Element.prototype, "getBoundingClientRect");
    const rail = (selectedId: string, communities = list) => (
      <CommunityRail
        {...props}
        ws={{ communities, selectedId }}
        home={{ active: false, attention: 0 }}
      />
    );
    const mark = () => document.querySelector<HTMLElement>(".rail-mark")!;
    const { rerender } = render(rail("c1"));
    expect(mark()).toHaveClass("is-placed");
    expect(mark().style.getPropertyValue("--rail-at")).toBe("0");
    rerender(rail("c3"));
    expect(mark().style.getPropertyValue("--rail-at")).toBe("2");
    rerender(rail("c3", [list[2]!, list[0]!, list[1]!]));
    expect(mark().style.getPropertyValue("--rail-at")).toBe("0");
    for (const read of [...reads, boxes]) {
      expect(read).not.toHaveBeenCalled();
      read.mockRestore();
    }
  });

  it("offers feedback only when asked to, and the add button always", () => {
    const onFeedback = vi.fn();
    const onAdd = vi.fn();
    render(
      <CommunityRail
        {...props}
        onAdd={onAdd}
        onFeedback={onFeedback}
        ws={{ communities: [], selectedId: null }}
        home={null}
      />,
    );
    fireEvent.click(
      screen.getByRole("button", { name: "Сообщить о проблеме" }),
    );
    fireEvent.click(
      screen.getByRole("button", { name: "Создать или вступить" }),
    );
    expect(onFeedback).toHaveBeenCalledOnce();
    expect(onAdd).toHaveBeenCalledOnce();
  });
});
