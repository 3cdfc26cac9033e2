import { hasPermission, timeoutUntil } from "../core/permissions";
import type { Channel, Member } from "../core/records/communities";
import { untilDateText } from "./untilDateText";

/** Whether the user may write in a text channel, and if not, the reason shown instead. */
export function textChannelWriting(
  channel: Pick<Channel, "my_access">,
  perms: number,
  myMember: Member | null,
  now = Date.now(),
): { canWrite: boolean; readOnly: string | null } {
  const canWrite =
    (channel.my_access ?? "full") === "full" &&
    hasPermission(perms, "send_messages");
  const until = myMember ? timeoutUntil(myMember, now) : null;
  const readOnly = canWrite
    ? null
    : until
      ? `Тайм-аут ${untilDateText(until)}: писать нельзя, читать можно`
      : channel.my_access === "listen"
        ? "В этом канале только читают"
        : !hasPermission(perms, "send_messages")
          ? "Писать в чат вашей роли нельзя"
          : null;
  return { canWrite, readOnly };
}
