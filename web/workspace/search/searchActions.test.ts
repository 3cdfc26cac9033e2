import { describe, expect, it, vi } from "vitest";
import { searchActions, type SearchActionSources } from "./searchActions";

const sources = (
  over: Partial<SearchActionSources> = {},
): SearchActionSources => ({
  inVoice: false,
  micEnabled: true,
  deafened: false,
  toggleMic: vi.fn(),
  toggleDeafen: vi.fn(),
  leaveVoice: vi.fn(),
  guest: false,
  showFriends: vi.fn(),
  openSettings: vi.fn(),
  ...over,
});

const titles = (over: Partial<SearchActionSources>) =>
  searchActions(sources(over)).map((a) => a.title);

describe("searchActions", () => {
  it.each<[string, Partial<SearchActionSources>, string[]]>([
    ["a guest outside voice", { guest: true }, ["Настройки", "Сменить дизайн"]],
    [
      "a member in voice with the microphone on",
      { inVoice: true },
      [
        "Выключить микрофон",
        "Выключить звук",
        "Отключиться от голоса",
        "Друзья и личные сообщения",
        "Настройки",
        "Сменить дизайн",
      ],
    ],
    [
      "a muted, deafened organiser in the closed test",
      {
        inVoice: true,
        micEnabled: false,
        deafened: true,
        createParty: vi.fn(),
        invite: vi.fn(),
        openFeedback: vi.fn(),
      },
      [
        "Включить микрофон",
        "Включить звук",
        "Отключиться от голоса",
        "Создать пати",
        "Пригласить в сообщество",
        "Друзья и личные сообщения",
        "Настройки",
        "Сменить дизайн",
        "Сообщить о проблеме",
      ],
    ],
  ])("%s gets the commands in order", (_, over, expected) => {
    expect(titles(over)).toEqual(expected);
  });

  it("opens settings on the voice and the app tabs and shows the report's keys", () => {
    const s = sources({ openFeedback: vi.fn() });
    const byId = new Map(searchActions(s).map((a) => [a.id, a]));
    byId.get("settings")!.run();
    byId.get("design")!.run();
    expect(s.openSettings).toHaveBeenNthCalledWith(1, "voice");
    expect(s.openSettings).toHaveBeenNthCalledWith(2, "app");
    expect(byId.get("feedback")!.keys).toBe("Ctrl Shift B");
  });
});
