import { describe, expect, it, vi } from "vitest";
import type { UpdateInfo } from "../bridge";
import { downloadWithRetry, type UpdateShell } from "./downloadWithRetry";

const release = (version: string): UpdateInfo => ({
  version,
  current_version: "0.22.1",
  notes: null,
});

type Step = UpdateInfo | null | Error;

/** A shell whose checks and downloads answer in the given order. */
function shell(checks: Step[], downloads: (Error | null)[]) {
  const answer = <T>(list: (T | Error)[]) => {
    const next = list.shift();
    return next instanceof Error ? Promise.reject(next) : Promise.resolve(next);
  };
  const fake: UpdateShell = {
    check: vi.fn(() => answer(checks) as Promise<UpdateInfo | null>),
    download: vi.fn(() => answer(downloads) as Promise<void>),
  };
  return fake;
}

const broken = new Error("обрыв");

describe("downloading an update", () => {
  it.each<{
    name: string;
    found: UpdateInfo | null;
    checks: Step[];
    downloads: (Error | null)[];
    result: string | null | Error;
    announced: string[];
  }>([
    {
      name: "the re-check's release replaces the one found",
      found: release("0.22.2"),
      checks: [release("0.22.3")],
      downloads: [null],
      result: "0.22.3",
      announced: ["0.22.3"],
    },
    {
      name: "a withdrawn release downloads nothing",
      found: release("0.22.2"),
      checks: [null],
      downloads: [],
      result: null,
      announced: [],
    },
    {
      name: "a failing re-check keeps the release found",
      found: release("0.22.2"),
      checks: [new Error("сеть")],
      downloads: [null],
      result: "0.22.2",
      announced: ["0.22.2"],
    },
    {
      name: "a failing check with nothing found fails",
      found: null,
      checks: [new Error("сеть")],
      downloads: [],
      result: new Error("сеть"),
      announced: [],
    },
    {
      name: "a release replaced during the download is fetched once more",
      found: null,
      checks: [release("0.22.2"), release("0.22.3")],
      downloads: [broken, null],
      result: "0.22.3",
      announced: ["0.22.2", "0.22.3"],
    },
    {
      name: "the same release after a failed download shows the first error",
      found: null,
      checks: [release("0.22.2"), release("0.22.2")],
      downloads: [broken],
      result: broken,
      announced: ["0.22.2"],
    },
    {
      name: "a second failure fails",
      found: null,
      checks: [release("0.22.2"), release("0.22.3")],
      downloads: [broken, new Error("снова")],
      result: new Error("снова"),
      announced: ["0.22.2", "0.22.3"],
    },
  ])("$name", async ({ found, checks, downloads, result, announced }) => {
    const seen: string[] = [];
    const run = downloadWithRetry(
      "http://127.0.0.1:1",
      found,
      (info) => seen.push(info.version),
      () => {},
      shell(checks, downloads),
    );
    if (result instanceof Error)
      await expect(run).rejects.toThrow(result.message);
    else expect((await run)?.version ?? null).toBe(result);
    expect(seen).toEqual(announced);
  });
});
