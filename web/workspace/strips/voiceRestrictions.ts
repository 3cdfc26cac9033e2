import { timeoutUntil } from "../../core/permissions";
import type { Member } from "../../core/records/communities";
import { untilDateText } from "../untilDateText";

export interface VoiceRestrictions {
  /** The microphone's tip while the server keeps it closed, or "" when it does not. */
  micBlocked: string;
  /** The channel lets the user only listen (not a punishment). */
  listenOnly: boolean;
}

/** What the voice controls say about why the user cannot speak. */
export function voiceRestrictions(
  member: Member | null,
  channelAccess: string | undefined,
  now = Date.now(),
): VoiceRestrictions {
  const until = member ? timeoutUntil(member, now) : null;
  const muted = member?.voice_muted === true;
  const listenChannel = channelAccess === "listen";
  const micBlocked = until
    ? `Тайм-аут ${untilDateText(until)}: только слушать`
    : muted
      ? "Заглушены модератором"
      : listenChannel
        ? "В этом канале только слушают"
        : "";
  return { micBlocked, listenOnly: !until && !muted && listenChannel };
}
