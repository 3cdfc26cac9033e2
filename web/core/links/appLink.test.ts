import { describe, expect, it } from "vitest";
import {
  buildAppLink,
  buildWebLink,
  parseAppLink,
  parseInviteCode,
  type AppLink,
} from "./appLink";

const ID = "1b4e28ba-2fa1-11d2-883f-0016d3cca427";
const ID_CAPS = ID.toUpperCase();

describe("parseAppLink", () => {
  it.each<[string, AppLink | null]>([
    // App links.
    [
      `pelk://invite/AbCd12?channel=${ID_CAPS}`,
      { kind: "invite", code: "AbCd12", channelId: ID },
    ],
    ["pelk://invite/abcd", { kind: "invite", code: "abcd" }],
    ["  pelk://invite/abcd/  ", { kind: "invite", code: "abcd" }],
    ["pelk://invite/abcd?channel=not-a-uuid", { kind: "invite", code: "abcd" }],
    ["pelk:/invite/abcd", { kind: "invite", code: "abcd" }],
    ["pelk:invite/abcd", { kind: "invite", code: "abcd" }],
    ["pelk://invite/abc", null],
    ["pelk://invite/abcdefghijklmnopq", null],
    ["pelk://invite/ab-cd", null],
    ["pelk://invite/abcd/extra", null],
    ["pelk://invite/%D0%BA%D0%BE%D0%B4%D1%8B", null],
    [`pelk://channel/${ID_CAPS}`, { kind: "channel", id: ID }],
    [`pelk:channel/${ID}`, { kind: "channel", id: ID }],
    ["pelk://channel/general", null],
    [`pelk://channel/${ID}x`, null],
    ["pelk://user/@Some.User_1", { kind: "user", handle: "some.user_1" }],
    ["pelk://user/ab", { kind: "user", handle: "ab" }],
    ["pelk://user/a", null],
    ["pelk://user/" + "a".repeat(33), null],
    ["pelk://user/@@ab", null],
    ["pelk://user/%40ab", null],
    ["pelk://user/a b", null],
    ["pelk://settings/x", null],
    ["pelk://", null],
    // Web links.
    [
      `https://pelk.example/?invite=AbCd12&channel=${ID_CAPS}`,
      { kind: "invite", code: "AbCd12", channelId: ID },
    ],
    [
      `https://pelk.example/?invite=ab&channel=${ID}`,
      { kind: "channel", id: ID },
    ],
    [
      `http://127.0.0.1:5173/?channel=${ID_CAPS}&u=someone`,
      { kind: "channel", id: ID },
    ],
    ["https://pelk.example/?u=@Vera", { kind: "user", handle: "vera" }],
    ["https://pelk.example/?u=v", null],
    ["https://pelk.example/?u=<script>", null],
    ["https://pelk.example/", null],
    ["https://pelk.example/invite/abcd", null],
    // Neither form.
    [`javascript:alert(1)//?invite=abcd`, null],
    [`file:///tmp/?invite=abcd`, null],
    ["ftp://pelk.example/?invite=abcd", null],
    ["invite/abcd", null],
    ["", null],
    // The URL standard drops leading control characters before it parses.
    ["\u0000pelk://invite/abcd", { kind: "invite", code: "abcd" }],
    ["pelk://invite/ab\u0000cd", null],
  ])("%j", (text, expected) => {
    expect(parseAppLink(text)).toEqual(expected);
  });
});

describe("building links", () => {
  const links: [AppLink, string, string][] = [
    [
      { kind: "invite", code: "AbCd12" },
      "pelk://invite/AbCd12",
      "/?invite=AbCd12",
    ],
    [
      { kind: "invite", code: "abcd", channelId: ID },
      `pelk://invite/abcd?channel=${ID}`,
      `/?invite=abcd&channel=${ID}`,
    ],
    [{ kind: "channel", id: ID }, `pelk://channel/${ID}`, `/?channel=${ID}`],
    [{ kind: "user", handle: "vera" }, "pelk://user/vera", "/?u=vera"],
  ];

  it.each(links)("%j both ways", (link, app, webTail) => {
    expect(buildAppLink(link)).toBe(app);
    expect(buildWebLink("https://pelk.example/", link)).toBe(
      `https://pelk.example${webTail}`,
    );
    expect(buildWebLink("", link)).toBe(`${location.origin}${webTail}`);
    // What is built parses back to the same link.
    expect(parseAppLink(app)).toEqual(link);
    expect(parseAppLink(buildWebLink("https://pelk.example", link))).toEqual(
      link,
    );
  });
});

describe("parseInviteCode", () => {
  it.each<[string, string | null]>([
    ["abc", null],
    ["abcd", "abcd"],
    ["  Ab12Cd  ", "Ab12Cd"],
    ["https://pelk.example/?invite=Ab12Cd&channel=x", "Ab12Cd"],
    ["https://pelk.example/?x=1&invite=zzzz", "zzzz"],
    ["https://pelk.example/i/Qwerty12", "Qwerty12"],
    ["посмотри https://pelk.example/i/Qwerty12 вечером", "Qwerty12"],
    ["https://pelk.example/?invite=ab", null],
    ["https://pelk.example/?invite=" + "a".repeat(17), null],
    ["https://pelk.example/?xinvite=abcd", null],
    ["club-pelk", null],
    ["", null],
  ])("%j -> %j", (text, code) => {
    expect(parseInviteCode(text)).toBe(code);
  });
});
