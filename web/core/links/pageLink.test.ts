import { afterEach, describe, expect, it, vi } from "vitest";
import { clearLinkParams, linkFromPageUrl } from "./pageLink";

afterEach(() => {
  history.replaceState(null, "", "/");
  vi.restoreAllMocks();
});

describe("the page's own address", () => {
  it("reads a link from it", () => {
    history.replaceState(null, "", "/?u=Vera");
    expect(linkFromPageUrl()).toEqual({ kind: "user", handle: "vera" });
  });

  it("drops the three link keys and keeps the rest", () => {
    history.replaceState(
      { kept: 1 },
      "",
      "/path?a=1&invite=abcd&channel=x&u=y#top",
    );
    clearLinkParams();
    expect(location.pathname + location.search + location.hash).toBe(
      "/path?a=1#top",
    );
    expect(history.state).toEqual({ kept: 1 });
  });

  it("touches no history entry when there is nothing to drop", () => {
    history.replaceState(null, "", "/?a=1");
    const replace = vi.spyOn(history, "replaceState");
    clearLinkParams();
    expect(replace).not.toHaveBeenCalled();
  });
});
