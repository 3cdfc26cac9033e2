import { timeoutUntil } from "../../core/permissions";
import type { Member } from "../../core/records/communities";
import { untilDateText } from "../untilDateText";
import { useStripPhase } from "../useStripPhase";
import type { StripView } from "../stripTypes";

const BACK: StripView = {
  tone: "ok",
  icon: "check",
  text: "Вам вернули голос",
};

/** Why a moderator's decision keeps the user silent in voice, or null when none does. */
export function moderationWarning(
  member: Member | null,
  now = Date.now(),
): StripView | null {
  if (!member) return null;
  const until = timeoutUntil(member, now);
  if (until)
    return {
      tone: "bad",
      icon: "clock",
      text: `У вас тайм-аут ${untilDateText(until)}: можно слушать и читать, говорить и писать нельзя`,
    };
  if (member.voice_muted)
    return {
      tone: "bad",
      icon: "micOff",
      text: "Модератор заглушил вас: вы всех слышите, но говорить не можете, пока он не вернёт голос",
    };
  return null;
}

/** The moderation strip of the voice channel the user is in; another channel starts clean. */
export function useModerationStrip(
  member: Member | null,
  voiceChannelId: string | null,
): StripView | null {
  return useStripPhase(
    voiceChannelId === null ? null : moderationWarning(member),
    BACK,
    0,
    voiceChannelId,
  );
}
