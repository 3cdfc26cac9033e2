import { cleanup, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { detail, member, role, user } from "../../core/realtime/testRecords";
import type { Profile } from "../../core/records/social";
import type { Me } from "../../core/records/users";
import { ApiClient } from "../../core/api/apiClient";
import { bannerStyle } from "./bannerStyle";
import { placeProfile } from "./placeProfile";
import { ProfileActions } from "./ProfileActions";
import { profileCardData } from "./profileCardData";
import type { CardSocial } from "./profileTypes";

afterEach(cleanup);

const vera = user("vera", { display_name: "Вера", handle: "vera" });
const me = {
  ...user("me", { display_name: "Я", handle: "me" }),
  status: "invisible",
  activity: { text: "играю", icon: null, until: null },
} as unknown as Me;

function profile(over: Partial<Profile> = {}): Profile {
  return {
    user: vera,
    about: "",
    banner_color: null,
    banner_url: null,
    steam: null,
    friendship: "none",
    blocked: false,
    can_dm: true,
    dm_problem: null,
    can_friend: true,
    presence: "online",
    presence_since: null,
    activity: null,
    ...over,
  };
}

const club = detail({
  community: { ...detail().community, owner_id: "vera", name: "Клуб" },
  roles: [
    role("mod", { name: "Модератор", color: "teal" }),
    role("plain", { name: "Без цвета", color: "nope" }),
    role("everyone", { name: "Участник", system: "member" }),
  ],
});
const none = { detail: null, member: null, me, voice: null, call: null };

describe("profileCardData", () => {
  it.each([
    {
      case: "the member record's presence wins over the profile's",
      profile: profile({ presence: "online" }),
      context: { ...none, member: member("vera", { presence: "away" }) },
      status: "away",
    },
    {
      case: "without a member record the profile's presence is shown",
      profile: profile({ presence: "dnd" }),
      context: none,
      status: "dnd",
    },
    {
      case: "one's own card shows one's invisibility and own activity",
      profile: profile({ user: user("me"), presence: "offline" }),
      context: none,
      status: "invisible",
      activity: "играю",
    },
  ])("$case", ({ profile: p, context, status, activity }) => {
    const data = profileCardData(p, context);
    expect(data.status).toBe(status);
    if (activity) expect(data.presence.activity?.text).toBe(activity);
  });

  it("lists «Владелец» first, coloured roles by their fill, drops system roles", () => {
    const data = profileCardData(profile(), {
      ...none,
      detail: club,
      member: member("vera", {
        user: vera,
        roles: ["everyone", "mod", "plain"],
      }),
    });
    expect(data.roles).toEqual([
      { name: "Владелец", color: null },
      { name: "Модератор", color: "#2bb3a8" },
      { name: "Без цвета", color: null },
    ]);
    expect(data.communityName).toBe("Клуб");
  });
});

describe("bannerStyle", () => {
  it.each([
    ["https://cdn.example/b.png", null, 'url("https://cdn.example/b.png")'],
    ["/files/b.png", null, 'url("/files/b.png")'],
    ["blob:https://pelk.test/1", null, 'url("blob:https://pelk.test/1")'],
    ['https://x.example/a");color:red;("', null, "%22"],
    ["javascript:alert(1)", "#112233", undefined],
  ])("a picture %s becomes a quoted, escaped url()", (url, color, expected) => {
    const style = bannerStyle(url, color);
    if (expected === undefined) expect(style?.backgroundImage).toBeUndefined();
    else expect(style?.backgroundImage).toContain(expected);
    expect(style?.backgroundImage ?? "").not.toMatch(/"\)[^"]*\("/);
  });

  it.each([
    ["#12abEF", { backgroundColor: "#12abEF" }],
    ["red", undefined],
    ["#123", undefined],
    ["#123456;background:url(x)", undefined],
  ])("a colour %s is used only as #rrggbb", (color, expected) => {
    expect(bannerStyle(null, color)).toEqual(expected);
  });
});

describe("placeProfile", () => {
  const anchor = (left: number, top: number) => ({
    left,
    top,
    right: left + 100,
    bottom: top + 20,
    width: 100,
    height: 20,
  });
  const wide = { width: 1000, height: 700 };
  it.each([
    [
      "left of an anchor with room",
      anchor(600, 100),
      wide,
      { left: 252, top: 100 },
    ],
    [
      "right of an anchor at the left edge",
      anchor(20, 100),
      wide,
      { left: 128, top: 100 },
    ],
    [
      "clamped above the window's bottom",
      anchor(600, 650),
      wide,
      { left: 252, top: 292 },
    ],
    [
      "right, but not past the window's edge",
      anchor(250, 100),
      { width: 600, height: 700 },
      { left: 252, top: 100 },
    ],
  ])("%s", (_, at, room, expected) => {
    expect(placeProfile(at, 340, 400, room)).toEqual(expected);
  });
});

function fakeSocial(over: Partial<CardSocial> = {}): CardSocial {
  return {
    friends: { friends: [], incoming: [], outgoing: [] },
    blocked: [],
    message: vi.fn(),
    addFriend: vi.fn(async () => {}),
    acceptFriend: vi.fn(async () => {}),
    removeFriend: vi.fn(async () => {}),
    block: vi.fn(),
    unblock: vi.fn(),
    complain: vi.fn(),
    ...over,
  };
}

const entry = {
  user: vera,
  mutual_communities: [],
  presence_since: null,
  activity: null,
};

describe("ProfileActions", () => {
  const api = new ApiClient("http://svc.test", "t");
  const show = (
    p: Profile,
    social?: CardSocial,
    volume = new Map<string, number>(),
  ) =>
    render(
      <ProfileActions
        api={api}
        data={profileCardData(p, none)}
        callItems={[]}
        social={social}
        volume={{
          get: (id) => volume.get(id),
          set: (id, v) => volume.set(id, v),
        }}
        onEditProfile={() => {}}
      />,
    );
  const menuLabels = async () => {
    await userEvent.click(screen.getByRole("button", { name: "Ещё" }));
    const labels = screen.getAllByRole("menuitem").map((el) => el.textContent);
    await userEvent.keyboard("{Escape}");
    return labels;
  };

  it.each([
    {
      case: "a stranger",
      social: fakeSocial(),
      buttons: ["Написать", "Добавить в друзья"],
      menu: "Убрать из друзей|Отменить заявку|Отклонить заявку",
      has: ["Заблокировать", "Пожаловаться"],
    },
    {
      case: "a friend",
      social: fakeSocial({
        friends: { friends: [entry], incoming: [], outgoing: [] },
      }),
      buttons: ["Написать"],
      text: "В друзьях",
      has: ["Убрать из друзей"],
    },
    {
      case: "an incoming request",
      social: fakeSocial({
        friends: { friends: [], incoming: [entry], outgoing: [] },
      }),
      buttons: ["Написать", "Принять заявку"],
      has: ["Отклонить заявку"],
    },
    {
      case: "an outgoing request",
      social: fakeSocial({
        friends: { friends: [], incoming: [], outgoing: [entry] },
      }),
      buttons: ["Написать"],
      text: "Заявка отправлена",
      has: ["Отменить заявку"],
    },
    {
      case: "someone the user blocked",
      social: fakeSocial({ blocked: [vera] }),
      buttons: [],
      text: "Заблокирован",
      has: ["Разблокировать"],
    },
  ])("$case: buttons and menu follow friendship and block", async (row) => {
    show(profile(), row.social);
    const actions = document.querySelector(".card-actions") as HTMLElement;
    const buttons = within(actions)
      .getAllByRole("button")
      .map((b) => b.textContent)
      .filter((t) => t !== "");
    expect(buttons).toEqual(row.buttons);
    if (row.text) expect(within(actions).getByText(row.text)).toBeTruthy();
    const labels = await menuLabels();
    expect(labels).toEqual(expect.arrayContaining(row.has));
    expect(labels.slice(0, 2)).toEqual([
      "Скопировать ник @vera",
      "Скопировать ссылку на профиль",
    ]);
  });

  it("a blocked person's volume row reads the silence the block left", () => {
    show(profile(), fakeSocial({ blocked: [vera] }), new Map([["vera", 0]]));
    expect((screen.getByRole("slider") as HTMLInputElement).value).toBe("0");
    expect(screen.queryByRole("button", { name: /Написать/ })).toBeNull();
  });

  it("one's own card offers editing and copying only", async () => {
    show(
      profile({ user: user("me", { handle: "me", display_name: "Я" }) }),
      fakeSocial(),
    );
    expect(
      screen.getByRole("button", { name: "Изменить профиль" }),
    ).toBeTruthy();
    expect(screen.queryByText("Громкость для себя")).toBeNull();
    expect(await menuLabels()).toEqual([
      "Скопировать ник @me",
      "Скопировать ссылку на профиль",
    ]);
  });
});
