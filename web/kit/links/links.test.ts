import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { diffStrings } from "./diffStrings";
import { linkAction } from "./linkAction";
import { openableUrl, parseLink } from "./linkHost";
import type { MessageLink } from "./linkTypes";
import { splitAroundHost } from "./splitAroundHost";
import { splitLinks } from "./splitLinks";
import { TRUSTED_HOSTS_KEY, trustedHosts, trustHost } from "./trustedHosts";

const link = (
  url: string,
  verdict: string,
  host = parseLink(url)?.host ?? "",
): MessageLink => ({
  url,
  host,
  verdict,
});

describe("linkAction", () => {
  const trusted = new Set(["example.org", "trusted.com"]);

  // verdict, host trusted → [from a friend, from anyone else]
  it.each([
    ["blocked", false, "blocked", "blocked"],
    ["blocked", true, "blocked", "blocked"],
    ["lookalike", true, "lookalike", "lookalike"],
    ["internal", false, "app", "app"],
    ["known", false, "open", "warn"],
    ["", true, "open", "warn"],
    ["", false, "ask", "warn"],
    ["suspicious", true, "open", "warn"],
    ["constructor", false, "ask", "warn"],
    ["__proto__", false, "ask", "warn"],
    ["toString", true, "open", "warn"],
  ])(
    "verdict %j, trusted %s → friend %s, stranger %s",
    (verdict, isTrusted, friend, stranger) => {
      const url = isTrusted ? "https://example.org/x" : "https://example.net/x";
      expect(linkAction(link(url, verdict), true, trusted)).toBe(friend);
      expect(linkAction(link(url, verdict), false, trusted)).toBe(stranger);
    },
  );

  // Hostile addresses from a friend, with a verdict that would otherwise open at once.
  it.each([
    [
      "userinfo dressed as a trusted host",
      "https://trusted.com@evil.com/login",
      "",
      "trusted.com",
      "ask",
    ],
    [
      "userinfo on the trusted host itself",
      "https://user:pw@trusted.com/",
      "",
      "trusted.com",
      "ask",
    ],
    [
      "a trusted host written in capitals",
      "HTTPS://TRUSTED.COM/Path",
      "",
      "TRUSTED.COM",
      "open",
    ],
    [
      "a bare address without scheme",
      "trusted.com/skins",
      "",
      "trusted.com",
      "open",
    ],
    [
      "a trusted name as a subdomain of another host",
      "https://trusted.com.evil.com/",
      "",
      "trusted.com",
      "ask",
    ],
    ["a Cyrillic look-alike", "https://trustеd.com/", "", "trustеd.com", "ask"],
    [
      "its punycode form",
      "https://xn--trustd-3ve.com/",
      "",
      "xn--trustd-3ve.com",
      "ask",
    ],
    ["javascript: scheme", "javascript:alert(1)", "known", "", "blocked"],
    [
      "javascript: with a tab inside",
      "java\tscript:alert(document.cookie)",
      "internal",
      "",
      "blocked",
    ],
    [
      "javascript: with leading spaces and capitals",
      "  JavaScript:alert(1)",
      "",
      "trusted.com",
      "blocked",
    ],
    [
      "data: scheme",
      "data:text/html,<script>alert(1)</script>",
      "known",
      "",
      "blocked",
    ],
    [
      "file: scheme",
      "file:///C:/Windows/win.ini",
      "",
      "trusted.com",
      "blocked",
    ],
    ["a host with a port", "trusted.com:8443/a", "", "trusted.com", "open"],
    [
      "a very long address",
      `https://trusted.com/${"a".repeat(100_000)}`,
      "",
      "trusted.com",
      "ask",
    ],
  ])("%s", (_, url, verdict, host, expected) => {
    expect(linkAction({ url, host, verdict }, true, trusted)).toBe(expected);
  });

  it("keeps look-alike and blocked verdicts whatever the trust", () => {
    const all = new Set(["steamcommunlty.com"]);
    expect(
      linkAction(link("https://steamcommunlty.com", "lookalike"), true, all),
    ).toBe("lookalike");
    expect(
      linkAction(link("https://steamcommunlty.com", "blocked"), true, all),
    ).toBe("blocked");
  });
});

describe("openableUrl", () => {
  it.each([
    ["https://example.com/a?b=1", "https://example.com/a?b=1"],
    ["example.com/a", "https://example.com/a"],
    ["http://example.com", "http://example.com"],
    ["javascript:alert(1)", null],
    ["vbscript:msgbox", null],
    ["data:,x", null],
    ["https://", null],
    ["", null],
  ])("%j → %j", (url, expected) => expect(openableUrl(url)).toBe(expected));
});

describe("splitLinks", () => {
  const a = link("https://a.com", "known");
  const aLong = link("https://a.com/long", "known");
  const b = link("b.org", "");

  it.each([
    ["no links", "просто текст", undefined, [["просто текст"]]],
    ["an empty list", "текст", [], [["текст"]]],
    [
      "a link in the middle",
      "смотри https://a.com тут",
      [a],
      [["смотри "], ["https://a.com", a], [" тут"]],
    ],
    [
      "one url twice",
      "https://a.com и https://a.com",
      [a],
      [["https://a.com", a], [" и "], ["https://a.com", a]],
    ],
    [
      "overlapping urls at one start: the longer wins",
      "https://a.com/long!",
      [a, aLong],
      [["https://a.com/long", aLong], ["!"]],
    ],
    [
      "the longer wins whatever the order",
      "https://a.com/long",
      [aLong, a],
      [["https://a.com/long", aLong]],
    ],
    [
      "links in body order, not list order",
      "b.org, https://a.com",
      [a, b],
      [["b.org", b], [", "], ["https://a.com", a]],
    ],
    ["a link that is not in the body", "нет ссылки", [a], [["нет ссылки"]]],
    ["the whole body", "b.org", [b], [["b.org", b]]],
    [
      "markup stays plain text",
      "<img src=x onerror=alert(1)> b.org",
      [b],
      [["<img src=x onerror=alert(1)> "], ["b.org", b]],
    ],
  ] as const)("%s", (_, body, links, expected) => {
    expect(splitLinks(body, links as MessageLink[] | undefined)).toEqual(
      expected.map(([text, l]) => (l ? { text, link: l } : { text })),
    );
  });

  it("ignores a link with an empty url instead of looping", () => {
    expect(splitLinks("abc", [link("", "known", "x")])).toEqual([
      { text: "abc" },
    ]);
  });

  it("stays fast on a long body with many links", () => {
    const body = "https://a.com ".repeat(5000);
    const started = performance.now();
    expect(splitLinks(body, [a, b])).toHaveLength(10_000);
    expect(performance.now() - started).toBeLessThan(2000);
  });
});

describe("diffStrings", () => {
  it.each([
    ["abXcd", "abYcd", "ab", "X", "cd"],
    ["abcd", "abd", "ab", "c", "d"],
    ["abd", "abcd", "ab", "", "d"],
    ["same", "same", "same", "", ""],
    ["aaa", "aa", "aa", "a", ""],
    ["steamcommunlty.com", "steamcommunity.com", "steamcommun", "l", "ty.com"],
    [
      "steamcomrnunity.com",
      "steamcommunity.com",
      "steamcom",
      "rn",
      "unity.com",
    ],
    ["evil.com", "", "", "evil.com", ""],
    ["", "x", "", "", ""],
  ])("%j against %j", (a, b, head, odd, tail) => {
    const diff = diffStrings(a, b);
    expect(diff).toEqual({ head, odd, tail });
    expect(diff.head + diff.odd + diff.tail).toBe(a);
  });
});

describe("splitAroundHost", () => {
  it.each([
    ["https://Steam.COM/id/x", "steam.com", ["https://", "Steam.COM", "/id/x"]],
    [
      "https://a.com@evil.com/",
      "evil.com",
      ["https://a.com@", "evil.com", "/"],
    ],
    ["https://other.net", "steam.com", ["", "https://other.net", ""]],
    ["https://x.com", "", ["", "https://x.com", ""]],
  ])("%j around %j", (url, host, [before, h, after]) => {
    expect(splitAroundHost(url, host)).toEqual({ before, host: h, after });
  });
});

describe("trusted hosts", () => {
  beforeEach(() => localStorage.clear());
  afterEach(() => vi.restoreAllMocks());

  it.each([
    ["nothing stored", null, []],
    ["not JSON", "{oops", []],
    ["not an array", '{"0":"a.com"}', []],
    [
      "mixed members",
      '["a.com", 7, null, {"h":1}, "B.com"]',
      ["a.com", "b.com"],
    ],
  ])("reads %s", (_, text, expected) => {
    if (text !== null) localStorage.setItem(TRUSTED_HOSTS_KEY, text);
    expect([...trustedHosts()]).toEqual(expected);
  });

  it("adds a host once, keeps its place, and stores lower case", () => {
    trustHost("a.com");
    trustHost("B.com");
    trustHost("a.com");
    expect(JSON.parse(localStorage.getItem(TRUSTED_HOSTS_KEY)!)).toEqual([
      "a.com",
      "b.com",
    ]);
  });

  it("keeps the last 200: after 201 the first asks again", () => {
    for (let i = 0; i <= 200; i++) trustHost(`h${i}.com`);
    const hosts = trustedHosts();
    expect(hosts.size).toBe(200);
    expect(hosts.has("h0.com")).toBe(false);
    expect(hosts.has("h200.com")).toBe(true);
    expect(linkAction(link("https://h0.com", ""), true, hosts)).toBe("ask");
    expect(linkAction(link("https://h1.com", ""), true, hosts)).toBe("open");
  });

  it("survives storage that throws", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("full");
    });
    expect(() => trustHost("a.com")).not.toThrow();
    expect(trustedHosts().size).toBe(0);
  });
});
