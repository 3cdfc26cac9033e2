import { WebhookReceiver } from "livekit-server-sdk";
import { fail, readBody, sendEmpty } from "./http.mjs";
import { WHISPER_IDENTITY_PREFIX } from "./mediaServers.mjs";
import { enterVoice, finishRoom, leaveVoice } from "./voiceRooms.mjs";

function personOf(state, participant) {
  if (!participant || participant.identity.startsWith(WHISPER_IDENTITY_PREFIX))
    return undefined;
  return state.users.get(participant.identity);
}

// The media servers' reports: signed with the key pair the service shares with them, each
// about one room, named by its channel id. Reports about unknown channels or people are
// taken and ignored (the channel may have been deleted meanwhile). A whisperer's participant
// sits in the room it whispers into without being one of its people.

export const MEDIA_WEBHOOK_PATH = "/media/webhook";

/** @param {{state: import("./state.mjs").State, media: import("./mediaServers.mjs").MediaConfig}} service */
export async function handleMediaWebhook(service, req, res) {
  if (req.method !== "POST") throw fail(405, "Только POST");
  const raw = await readBody(req);
  const receiver = new WebhookReceiver(service.media.key, service.media.secret);
  let event;
  try {
    event = await receiver.receive(
      raw?.toString("utf8") ?? "",
      req.headers.authorization,
    );
  } catch {
    throw fail(401, "Подпись не сходится");
  }
  const { state } = service;
  const channel = event.room ? state.channels.get(event.room.name) : undefined;
  const user = personOf(state, event.participant);
  if (channel?.kind === "voice") {
    if (event.event === "participant_joined" && user)
      enterVoice(service, channel, user, {
        sid: event.participant.sid,
        roomSid: event.room.sid,
      });
    else if (event.event === "participant_left" && user)
      leaveVoice(service, channel, user.id, event.participant.sid);
    else if (event.event === "room_finished")
      finishRoom(service, channel, event.room.sid);
  }
  sendEmpty(res);
}
