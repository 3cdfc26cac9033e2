import { describe, expect, it, vi } from "vitest";
import type { MenuAction, MenuItem } from "../../kit";
import type { Channel, Role } from "../../core/records/communities";
import { whisperItems, whisperToText } from "./whisperItems";

const role = (id: string, name: string, system: Role["system"] = null) =>
  ({ id, name, system }) as Role;
const channel = (id: string, name: string, over: Partial<Channel> = {}) =>
  ({
    id,
    name,
    kind: "voice",
    command: false,
    my_access: "full",
    ...over,
  }) as Channel;

const roles = [
  role("everyone", "Участник", "member"),
  role("guests", "Гость", "guest"),
  role("cap", "Капитаны"),
];
const channels = [
  channel("own", "Общий"),
  channel("hq", "Штаб", { command: true }),
  channel("duo", "На двоих"),
  channel("secret", "Закрытый", { my_access: "view" }),
  channel("listen", "Трибуна", { my_access: "listen" }),
  channel("chat", "болтовня", { kind: "text" }),
];

const menu = (over: Partial<Parameters<typeof whisperItems>[0]> = {}) =>
  whisperItems({
    roles,
    channels,
    ownChannelId: "own",
    target: null,
    keyLabel: "F9",
    onTarget: vi.fn(),
    onAssignKey: vi.fn(),
    ...over,
  });
const labels = (items: MenuItem[]) =>
  items.map((item) => ("label" in item ? item.label : item.type));
const action = (items: MenuItem[], label: string) =>
  items.find((i) => "label" in i && i.label === label) as MenuAction;

describe("the whisper menu", () => {
  it("offers the own roles and the other voice channels one may enter, under the key", () => {
    expect(labels(menu())).toEqual([
      "Шептать по клавише F9",
      "Всем с ролью «Капитаны»",
      "В канал «Штаб»",
      "В канал «На двоих»",
      "В канал «Трибуна»",
    ]);
    expect(action(menu(), "В канал «Штаб»").icon).toBe("command");
    expect(action(menu(), "В канал «На двоих»").icon).toBe("speaker");
  });

  it("without a key says so and ends with the way to bind one", () => {
    const items = menu({ keyLabel: null });
    expect(labels(items)[0]).toBe("Шёпот: клавиша не назначена");
    const assign = vi.fn();
    action(
      menu({ keyLabel: null, onAssignKey: assign }),
      "Назначить клавишу…",
    ).onSelect();
    expect(assign).toHaveBeenCalledOnce();
    expect(labels(menu())).not.toContain("Назначить клавишу…");
  });

  it.each([
    [
      "role",
      "Всем с ролью «Капитаны»",
      { kind: "role", id: "cap", name: "Капитаны" },
    ],
    [
      "channel",
      "В канал «На двоих»",
      { kind: "channel", id: "duo", name: "На двоих" },
    ],
  ] as const)(
    "choosing a %s sets it as the target, checks it and offers to stop",
    (_, label, target) => {
      const onTarget = vi.fn();
      action(menu({ onTarget }), label).onSelect();
      expect(onTarget).toHaveBeenCalledWith(target);
      const chosen = menu({ target, onTarget });
      const checked = chosen.filter((i) => "checked" in i && i.checked);
      expect(labels(checked)).toEqual([label]);
      action(chosen, "Не шептать").onSelect();
      expect(onTarget).toHaveBeenLastCalledWith(null);
    },
  );

  it("names the target for the dock's tip by its kind", () => {
    expect(whisperToText(null)).toBeNull();
    expect(whisperToText({ kind: "role", id: "r", name: "Капитаны" })).toBe(
      "всем с ролью «Капитаны»",
    );
    expect(whisperToText({ kind: "channel", id: "c", name: "Штаб" })).toBe(
      "в «Штаб»",
    );
  });
});
