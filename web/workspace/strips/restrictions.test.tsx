import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Member } from "../../core/records/communities";
import { textChannelWriting } from "../textChannelWriting";
import { untilDateText } from "../untilDateText";
import { moderationWarning, useModerationStrip } from "./useModerationStrip";
import { voiceRestrictions } from "./voiceRestrictions";

const NOW = Date.parse("2026-12-16T09:00:00Z");
const UNTIL = "2026-12-16T10:30:00Z";

const member = (change: Partial<Member> = {}) =>
  ({ timeout_until: null, voice_muted: false, roles: [], ...change }) as Member;

describe("what keeps the user silent", () => {
  it.each<[string, Member | null, string, string, boolean]>([
    ["nothing", member(), "full", "", false],
    ["no member record", null, "full", "", false],
    [
      "a finished timeout",
      member({ timeout_until: "2026-12-16T08:00:00Z" }),
      "full",
      "",
      false,
    ],
    [
      "a moderator's mute",
      member({ voice_muted: true }),
      "full",
      "Заглушены модератором",
      false,
    ],
    [
      "a listen-only channel",
      member(),
      "listen",
      "В этом канале только слушают",
      true,
    ],
    [
      "a mute in a listen-only channel",
      member({ voice_muted: true }),
      "listen",
      "Заглушены модератором",
      false,
    ],
  ])("%s", (_, who, access, micBlocked, listenOnly) => {
    expect(voiceRestrictions(who, access, NOW)).toEqual({
      micBlocked,
      listenOnly,
    });
  });

  it("names one end time of a timeout in the strip, the microphone tip and the chat", () => {
    const until = untilDateText(new Date(UNTIL));
    const who = member({ timeout_until: UNTIL, voice_muted: true });
    expect(moderationWarning(who, NOW)).toEqual({
      tone: "bad",
      icon: "clock",
      text: `У вас тайм-аут ${until}: можно слушать и читать, говорить и писать нельзя`,
    });
    expect(voiceRestrictions(who, "listen", NOW)).toEqual({
      micBlocked: `Тайм-аут ${until}: только слушать`,
      listenOnly: false,
    });
    expect(
      textChannelWriting({ my_access: "full" }, 0, who, NOW).readOnly,
    ).toBe(`Тайм-аут ${until}: писать нельзя, читать можно`);
  });
});

describe("useModerationStrip", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const mount = () =>
    renderHook(
      ({ who, channel }: { who: Member; channel: string | null }) =>
        useModerationStrip(who, channel),
      {
        initialProps: {
          who: member({ voice_muted: true }),
          channel: "a" as string | null,
        },
      },
    );

  it("shows a mute at once and says the voice came back when it is lifted", () => {
    const hook = mount();
    expect(hook.result.current?.text).toBe(
      "Модератор заглушил вас: вы всех слышите, но говорить не можете, пока он не вернёт голос",
    );
    hook.rerender({ who: member(), channel: "a" });
    act(() => vi.advanceTimersByTime(300));
    expect(hook.result.current).toEqual({
      tone: "ok",
      icon: "check",
      text: "Вам вернули голос",
    });
  });

  it("starts from no strip in another channel and shows none outside voice", () => {
    const hook = mount();
    hook.rerender({ who: member(), channel: "b" });
    act(() => vi.advanceTimersByTime(300));
    expect(hook.result.current).toBeNull();
    hook.rerender({ who: member({ voice_muted: true }), channel: null });
    act(() => vi.advanceTimersByTime(300));
    expect(hook.result.current).toBeNull();
  });
});
