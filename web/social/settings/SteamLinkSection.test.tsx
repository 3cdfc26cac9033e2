import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import type { Me, SteamLink } from "../../core/records/users";
import { SteamLinkSection } from "./SteamLinkSection";

const steam: SteamLink = {
  steam_id: "76561198000000042",
  name: "Очень длинное имя игрока в Steam, больше тридцати двух",
  avatar_url: "https://pelk.test/api/pictures/steam",
};
const me = {
  display_name: "Анна",
  avatar_url: null,
  email: "anna@mail.example",
} as Me;

function section(who: Me, link: SteamLink = steam) {
  const run = vi.fn().mockResolvedValue(true);
  const api = {
    fromSteam: vi.fn(),
    unlinkSteam: vi.fn(),
  };
  render(
    <SteamLinkSection
      api={api as unknown as ApiClient}
      me={who}
      steam={link}
      busy={false}
      run={run}
    />,
  );
  return { run, api };
}

const button = (name: string | RegExp) =>
  screen.queryByRole("button", { name });

afterEach(cleanup);

describe("linked Steam section", () => {
  const cases: [string, boolean, boolean, Me, SteamLink][] = [
    ["a different name and avatar", true, true, me, steam],
    [
      "the name already taken (cut to 32 characters)",
      false,
      true,
      { ...me, display_name: [...steam.name!].slice(0, 32).join("") },
      steam,
    ],
    [
      "the avatar already taken",
      true,
      false,
      { ...me, avatar_url: steam.avatar_url },
      steam,
    ],
    [
      "Steam giving neither",
      false,
      false,
      me,
      { ...steam, name: null, avatar_url: null },
    ],
  ];
  it.each(cases)(
    "%s: name offered %s, avatar offered %s",
    (_, name, avatar, who, link) => {
      section(who, link);
      expect(button(/^Взять ник/) !== null).toBe(name);
      expect(button("Взять аватар из Steam") !== null).toBe(avatar);
    },
  );

  it("offers the name cut to 32 characters and takes it through the service", () => {
    const { run, api } = section(me);
    const cut = [...steam.name!].slice(0, 32).join("");
    fireEvent.click(button(`Взять ник «${cut}»`)!);
    expect(run).toHaveBeenCalledWith(expect.any(Function), "Ник взят из Steam");
    run.mock.calls[0]![0]();
    expect(api.fromSteam).toHaveBeenCalledWith({ name: true });
  });

  it("without an e-mail it cannot be let go, and says why", () => {
    section({ ...me, email: null });
    expect(button("Отвязать Steam")).toBeNull();
    expect(
      screen.getByText(
        "Отвязать Steam можно, когда привязан email: иначе войти будет нечем.",
      ),
    ).toBeTruthy();
  });

  it("letting go asks first, naming the address left for signing in", () => {
    const { run, api } = section(me);
    fireEvent.click(button("Отвязать Steam")!);
    const dialog = screen.getByRole("dialog", { name: "Отвязать Steam?" });
    expect(dialog.textContent).toContain(
      "Входить через Steam больше не получится, только по email anna@mail.example. Ник и аватар останутся.",
    );
    expect(run).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("button", { name: "Отвязать" }));
    expect(run).toHaveBeenCalledWith(expect.any(Function), "Steam отвязан");
    run.mock.calls[0]![0]();
    expect(api.unlinkSteam).toHaveBeenCalled();
  });
});
