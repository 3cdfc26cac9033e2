import { describe, expect, it } from "vitest";
import { contentPolicy } from "./contentPolicy";
import { headerPolicyOfPage } from "./pageHeaderPolicy.mjs";

const directive = (policy: string, name: string) =>
  policy
    .split("; ")
    .find((d) => d.startsWith(`${name} `))
    ?.split(" ")
    .slice(1);

describe("the pages' content security policy", () => {
  it("runs only the pages' own scripts and WebAssembly, with no objects, frames or forms", () => {
    const policy = contentPolicy({});
    expect(directive(policy, "script-src")).toEqual([
      "'self'",
      "'wasm-unsafe-eval'",
    ]);
    expect(directive(policy, "default-src")).toEqual(["'self'"]);
    for (const name of ["object-src", "frame-src", "base-uri", "form-action"])
      expect(directive(policy, name), name).toEqual(["'none'"]);
    expect(policy).not.toContain("unsafe-inline");
    expect(policy).not.toContain("frame-ancestors");
    const page = `<meta http-equiv="Content-Security-Policy" content="${policy.replaceAll("&", "&amp;")}" />`;
    expect(headerPolicyOfPage(page)).toBe(`${policy}; frame-ancestors 'none'`);
  });

  it.each<[string, Parameters<typeof contentPolicy>[0], string[]]>([
    [
      "the fallback service and media servers",
      {},
      [
        "https://api.pelk.example",
        "wss://api.pelk.example",
        "https://api.legacy.pelk.example",
        "wss://*.pelk.example",
        "https://*.pelk.example",
      ],
    ],
    [
      "the configured bases, the extra ones and media servers in both forms",
      {
        VITE_PELK_API_BASE: "https://api.example.org/",
        VITE_PELK_API_BASES_EXTRA: " https://backup.example.org , ",
        VITE_PELK_MEDIA_SERVERS: "wss://voice.example.org,ws://10.0.0.5:7880",
      },
      [
        "https://api.example.org",
        "wss://api.example.org",
        "https://backup.example.org",
        "wss://backup.example.org",
        "wss://voice.example.org",
        "https://voice.example.org",
        "ws://10.0.0.5:7880",
        "http://10.0.0.5:7880",
      ],
    ],
  ])(
    "connects to %s and the loopback service tests point a page at",
    (_, settings, sources) => {
      const connect = directive(contentPolicy(settings), "connect-src");
      expect(connect).toEqual(
        expect.arrayContaining([
          ...sources,
          "ws://127.0.0.1:*",
          "http://localhost:*",
        ]),
      );
      expect(connect).not.toContain("*");
    },
  );

  it("refuses a setting that is not an address rather than allow what it does not mean", () => {
    expect(() =>
      contentPolicy({ VITE_PELK_MEDIA_SERVERS: "voice.example.org" }),
    ).toThrow("not an address");
  });
});
