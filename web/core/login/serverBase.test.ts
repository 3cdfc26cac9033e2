import { describe, expect, it } from "vitest";
import { BAD_SERVER_TEXT, serverBaseFromInput } from "./serverBase";

describe("a typed server address", () => {
  it.each([
    [" https://api.example.ru/ ", "https://api.example.ru"],
    ["https://api.example.ru/pelk/", "https://api.example.ru/pelk"],
    ["http://127.0.0.1:8787", "http://127.0.0.1:8787"],
    ["http://localhost:8787/", "http://localhost:8787"],
    ["http://[::1]:8787", "http://[::1]:8787"],
  ])("%j is used as %j", (typed, base) => {
    expect(serverBaseFromInput(typed)).toBe(base);
  });

  it.each([
    "http://api.example.ru",
    "http://127.0.0.1.evil.example",
    "http://localhost@evil.example",
    "https://user:pass@api.example.ru",
    "ftp://127.0.0.1",
    "javascript:alert(1)",
    "api.example.ru",
    "",
  ])("%j is refused", (typed) => {
    expect(() => serverBaseFromInput(typed)).toThrow(BAD_SERVER_TEXT);
  });
});
