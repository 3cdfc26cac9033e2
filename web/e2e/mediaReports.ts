import { randomBytes } from "node:crypto";
import { ParticipantInfo, Room } from "@livekit/protocol";
import { DEV_MEDIA_KEY, DEV_MEDIA_SECRET } from "../../dev/media/devKeys.mjs";
import { createWebhookSender } from "../../dev/media/webhooks.mjs";

// Service tests that need someone in a voice room report it the way a media server does: a
// signed webhook naming the room (the channel id) and the participant (the user id).

export interface Seat {
  userId: string;
  channelId: string;
  /** The media server's participant; a report about another one changes nothing. */
  sid?: string;
  roomSid?: string;
}

const sid = (prefix: string) =>
  `${prefix}_${randomBytes(6).toString("base64url")}`;

async function report(
  base: string,
  event: "participant_joined" | "participant_left",
  seat: Seat,
  secret = DEV_MEDIA_SECRET,
) {
  const problems: string[] = [];
  const sender = createWebhookSender({
    urls: [`${base}/media/webhook`],
    key: DEV_MEDIA_KEY,
    secret,
    log: (line: string) => problems.push(line),
  });
  sender.send({
    event,
    room: new Room({ name: seat.channelId, sid: seat.roomSid ?? "RM_test" }),
    participant: new ParticipantInfo({
      identity: seat.userId,
      sid: seat.sid ?? "PA_test",
    }),
  });
  await sender.flushed();
  return problems;
}

/** Reports the user's participant in the channel's room; answers the seat as reported. */
export async function reportJoined(base: string, seat: Seat) {
  const reported = { sid: sid("PA"), roomSid: "RM_test", ...seat };
  const problems = await report(base, "participant_joined", reported);
  if (problems.length > 0) throw new Error(problems.join("; "));
  return reported;
}

/** Reports that participant gone from the channel's room. */
export async function reportLeft(base: string, seat: Seat) {
  const problems = await report(base, "participant_left", seat);
  if (problems.length > 0) throw new Error(problems.join("; "));
}

/** A report signed with another secret: the service must refuse it (the problems say how). */
export function reportForged(base: string, seat: Seat) {
  return report(
    base,
    "participant_joined",
    seat,
    "not-the-shared-secret-at-all-0000",
  );
}
