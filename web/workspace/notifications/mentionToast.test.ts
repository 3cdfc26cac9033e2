import { describe, expect, it } from "vitest";
import {
  mentionMessageOf,
  mentionToastText,
  type MentionMessage,
  type MentionScene,
} from "./mentionToast";
import { toastBody } from "./toastBody";

const message: MentionMessage = {
  channelId: "news",
  communityId: "club",
  authorId: "vera",
  authorName: "Вера",
  body: "@alice глянь",
  mentions: ["alice"],
  mentionEveryone: false,
};

// Алиса reads #news in the club with the window in front.
const scene: MentionScene = {
  me: { id: "alice", handle: "alice", status: "online" },
  homeShown: false,
  chatOnScreen: true,
  openChannelId: "news",
  visible: true,
  detail: { channels: [{ id: "news", name: "новости" } as never] },
  communities: [{ id: "club", name: "Клуб" }],
};

const TOAST = "Вера упоминает вас в #новости: @alice глянь";

describe("when a mention toasts", () => {
  it.each<
    [string, Partial<MentionScene>, Partial<MentionMessage>, string | null]
  >([
    ["not in the open channel while it is read", {}, {}, null],
    [
      "in the open channel while the window is hidden",
      { visible: false },
      {},
      TOAST,
    ],
    [
      "in the open channel while the home view is shown",
      { homeShown: true },
      {},
      TOAST,
    ],
    [
      "in the open channel while the voice room covers it",
      { chatOnScreen: false },
      {},
      TOAST,
    ],
    [
      "in another channel of the open community",
      {},
      { channelId: "x" },
      "Вера упоминает вас в «Клуб»: @alice глянь",
    ],
    [
      "never while the user is not to be disturbed",
      { visible: false, me: { ...scene.me, status: "dnd" } },
      {},
      null,
    ],
    [
      "never for the user's own message",
      { visible: false },
      { authorId: "alice" },
      null,
    ],
    [
      "never when the user is not mentioned",
      { visible: false },
      { mentions: ["boris"] },
      null,
    ],
    [
      "for @everyone",
      { visible: false },
      { mentions: [], mentionEveryone: true },
      TOAST,
    ],
    [
      "by the handle in the body when no list came",
      { visible: false },
      { mentions: undefined },
      TOAST,
    ],
  ])("%s", (_, sceneChange, messageChange, expected) => {
    expect(
      mentionToastText(
        { ...message, ...messageChange },
        { ...scene, ...sceneChange },
      ),
    ).toBe(expected);
  });
});

describe("where the mention happened", () => {
  const elsewhere = { ...scene, detail: null, visible: false };
  it.each<[string, string | null, string]>([
    ["the community from the list by id", "club", "«Клуб»"],
    ["a word when the community is not known", "gone", "«сообществе»"],
    ["a word when no community is given", null, "«сообществе»"],
    [
      "a word for an id that is a name of an object's own field",
      "constructor",
      "«сообществе»",
    ],
    ["a word for the prototype's name", "__proto__", "«сообществе»"],
  ])("names %s", (_, communityId, where) => {
    expect(mentionToastText({ ...message, communityId }, elsewhere)).toBe(
      `Вера упоминает вас в ${where}: @alice глянь`,
    );
  });

  it("takes the channel's name from the open community by id, not the event", () => {
    const text = mentionToastText(
      { ...message, channelId: "toString" },
      { ...scene, visible: false, communities: null },
    );
    expect(text).toBe("Вера упоминает вас в «сообществе»: @alice глянь");
  });
});

describe("toastBody", () => {
  const smile = "😀";
  it.each<[string, string, string]>([
    ["keeps a short text whole", "привет", "привет"],
    ["keeps exactly 80 characters", "а".repeat(80), "а".repeat(80)],
    [
      "cuts 81 characters to 80 and an ellipsis",
      "а".repeat(81),
      `${"а".repeat(80)}…`,
    ],
    ["counts an emoji as one character", smile.repeat(80), smile.repeat(80)],
    [
      "never splits an emoji at the cut",
      `${"а".repeat(79)}${smile}${smile}`,
      `${"а".repeat(79)}${smile}…`,
    ],
  ])("%s", (_, body, expected) => {
    const cut = toastBody(body);
    expect(cut).toBe(expected);
    // No lone half of a surrogate pair is left at the cut.
    expect(cut).not.toMatch(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])/);
  });
});

describe("mentionMessageOf", () => {
  it.each<[string, Record<string, unknown>]>([
    ["no author", { channel_id: "c", body: "x" }],
    ["no body", { channel_id: "c", author: { id: "v" } }],
    [
      "a channel id that is not text",
      { channel_id: 5, body: "x", author: { id: "v" } },
    ],
  ])("drops an event with %s", (_, data) => {
    expect(mentionMessageOf(data)).toBeNull();
  });

  it("reads a message event and keeps only text mentions", () => {
    expect(
      mentionMessageOf({
        channel_id: "news",
        community_id: "club",
        author: { id: "vera", display_name: "Вера" },
        body: "@alice глянь",
        mentions: ["alice", 7],
        mention_everyone: false,
      }),
    ).toEqual({ ...message, mentions: ["alice"] });
  });
});
