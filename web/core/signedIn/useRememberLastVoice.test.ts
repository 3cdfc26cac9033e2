import { renderHook } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { channel } from "../realtime/testRecords";
import { loadLastVoice } from "./lastVoice";
import { useRememberLastVoice } from "./useRememberLastVoice";

beforeEach(() => localStorage.clear());

describe("remembering the last voice channel", () => {
  it("waits for the connection: a join still connecting, or one that failed, keeps the last that worked", () => {
    const hook = renderHook(
      ({ ch, connected }) => useRememberLastVoice("u1", ch, connected),
      { initialProps: { ch: channel("a"), connected: false } },
    );
    expect(loadLastVoice("u1")).toBeNull();
    hook.rerender({ ch: channel("a"), connected: true });
    expect(loadLastVoice("u1")?.channelId).toBe("a");
    // A move to "b" whose connection never comes up.
    hook.rerender({ ch: channel("b"), connected: false });
    expect(loadLastVoice("u1")?.channelId).toBe("a");
    hook.rerender({ ch: channel("b"), connected: true });
    expect(loadLastVoice("u1")).toMatchObject({
      channelId: "b",
      communityId: channel("b").community_id,
    });
  });
});
