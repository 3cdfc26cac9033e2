import {
  DisconnectReason,
  JoinResponse,
  LeaveRequest,
  LeaveRequest_Action,
  Pong,
  RequestResponse,
  RequestResponse_Reason,
  ServerInfo,
  ServerInfo_Edition,
  TrackInfo,
  TrackPublishedResponse,
  TrackType,
} from "@livekit/protocol";
import { trackSid } from "./ids.mjs";
import { PublishedTrack } from "./publishedTrack.mjs";
import { decodeRequest, encodeResponse } from "./signal.mjs";
import { updatePermission, updateSubscription } from "./subscriptions.mjs";

// One signalling connection: the first frame it sends is the join answer, then it carries the
// participant's requests to the room and the room's news to the participant.

export const PING_INTERVAL_S = 5;
export const PING_TIMEOUT_S = 15;
const SERVER_VERSION = "1.9.0";
// Below the version at which clients pre-negotiate data channel ids: this server lets the
// client open its channels in band on its publisher connection.
const SERVER_PROTOCOL = 16;

const SILENT_REQUESTS = new Set([
  "trackSetting",
  "syncState",
  "updateLayers",
  "updateAudioTrack",
  "simulate",
  "updateDataSubscription",
]);

/**
 * @param {import("ws").WebSocket} ws
 * @param {{room: import("./room.mjs").Room, participant: import("./participant.mjs").Participant,
 *   nodeId: string, departureMs: number, log: (line: string) => void}} context
 */
export function runSession(
  ws,
  { room, participant, nodeId, departureMs, log },
) {
  let left = false;
  let lastHeard = Date.now();
  const send = (kind, value) => {
    if (ws.readyState === ws.OPEN) ws.send(encodeResponse(kind, value));
  };
  participant.send = send;
  /** Answers one request by its kind; requests without an id of their own answer with 0. */
  const respond = (kind, request, reason, message = "") =>
    send(
      "requestResponse",
      new RequestResponse({
        requestId: request.requestId ?? 0,
        reason,
        message,
        request: { case: kind, value: request },
      }),
    );

  room.add(participant);
  participant.publisher.connectionStateChange.subscribe((state) => {
    if (state === "connected") room.activate(participant);
  });
  send(
    "join",
    new JoinResponse({
      room: room.info(),
      participant: participant.info(),
      otherParticipants: room.others(participant).map((p) => p.info()),
      serverVersion: SERVER_VERSION,
      iceServers: [],
      subscriberPrimary: false,
      pingInterval: PING_INTERVAL_S,
      pingTimeout: PING_TIMEOUT_S,
      serverInfo: new ServerInfo({
        edition: ServerInfo_Edition.Standard,
        version: SERVER_VERSION,
        protocol: SERVER_PROTOCOL,
        nodeId,
        region: "local",
      }),
    }),
  );

  const handlers = {
    offer: (offer) => participant.answerOffer(offer),
    answer: (answer) => participant.takeAnswer(answer),
    trickle: (trickle) => participant.addCandidate(trickle),
    addTrack(request) {
      if (!participant.admission.canPublish)
        return respond(
          "addTrack",
          request,
          RequestResponse_Reason.NOT_ALLOWED,
          "publishing is not allowed",
        );
      if (request.type !== TrackType.AUDIO)
        return respond(
          "addTrack",
          request,
          RequestResponse_Reason.UNSUPPORTED_TYPE,
          "only audio tracks are served",
        );
      const info = new TrackInfo({
        sid: trackSid(),
        type: TrackType.AUDIO,
        name: request.name,
        muted: request.muted,
        source: request.source,
        disableDtx: request.disableDtx,
        stereo: request.stereo,
        mimeType: "audio/opus",
        stream: request.stream,
        audioFeatures: request.audioFeatures,
      });
      participant.tracks.set(info.sid, new PublishedTrack(info, request.cid));
      participant.touch();
      send(
        "trackPublished",
        new TrackPublishedResponse({ cid: request.cid, track: info }),
      );
      room.announce(participant);
      room.webhooks.send({
        event: "track_published",
        room: room.info(),
        participant: participant.info(),
        track: info,
      });
    },
    mute(request) {
      const track = participant.tracks.get(request.sid);
      if (!track || track.info.muted === request.muted) return;
      track.info.muted = request.muted;
      participant.touch();
      room.announce(participant);
    },
    updateMetadata(request) {
      if (!participant.admission.canUpdateMetadata)
        return respond(
          "updateMetadata",
          request,
          RequestResponse_Reason.NOT_ALLOWED,
          "updating metadata is not allowed",
        );
      for (const [key, value] of Object.entries(request.attributes)) {
        if (value === "") delete participant.attributes[key];
        else participant.attributes[key] = value;
      }
      if (request.name) participant.name = request.name;
      participant.touch();
      room.announce(participant);
      room.echo(participant);
      respond("updateMetadata", request, RequestResponse_Reason.OK);
    },
    subscription: (request) => updateSubscription(room, participant, request),
    subscriptionPermission: (request) =>
      updatePermission(room, participant, request),
    ping: (timestamp) => send("pong", timestamp),
    pingReq: (ping) =>
      send(
        "pongResp",
        new Pong({
          lastPingTimestamp: ping.timestamp,
          timestamp: BigInt(Date.now()),
        }),
      ),
    leave() {
      left = true;
      room.remove(participant);
      ws.close(1000, "left");
    },
    publishDataTrackRequest: (request) =>
      respond(
        "publishDataTrack",
        request,
        RequestResponse_Reason.UNSUPPORTED_TYPE,
        "data tracks are not served",
      ),
    unpublishDataTrackRequest: (request) =>
      respond(
        "unpublishDataTrack",
        request,
        RequestResponse_Reason.INVALID_HANDLE,
        "data tracks are not served",
      ),
  };

  ws.on("message", (data, isBinary) => {
    lastHeard = Date.now();
    let request;
    try {
      request = decodeRequest(data, isBinary);
    } catch (error) {
      log(`${participant.identity}: malformed frame: ${error}`);
      ws.close(1007, "malformed signal request");
      return;
    }
    const { case: kind, value } = request.message;
    const handler = kind ? handlers[kind] : undefined;
    if (handler) return void handler(value);
    if (!SILENT_REQUESTS.has(kind ?? ""))
      log(`${participant.identity}: unknown request ${kind ?? "(empty)"}`);
  });

  // A client that stops pinging is gone even if its socket never closes.
  const watch = setInterval(() => {
    if (Date.now() - lastHeard > PING_TIMEOUT_S * 1000) ws.terminate();
  }, 1000);

  ws.on("close", () => {
    clearInterval(watch);
    if (left || participant.closed) return;
    // Gone without a word: keep the place a moment in case it comes back, then drop it.
    participant.send = () => {};
    setTimeout(() => room.remove(participant), departureMs);
  });

  /** Ends this session from the server's side (the same identity joined again, the backend
   * removed the participant); the client is told why and does not come back. */
  participant.endSession = (reason) => {
    send(
      "leave",
      new LeaveRequest({ reason, action: LeaveRequest_Action.DISCONNECT }),
    );
    left = true;
    room.remove(participant);
    ws.close(1000, "ended by the server");
  };
}

/** A resume this server cannot do: the client is told to join afresh. */
export function refuseResume(ws) {
  ws.send(
    encodeResponse(
      "leave",
      new LeaveRequest({
        reason: DisconnectReason.STATE_MISMATCH,
        action: LeaveRequest_Action.RECONNECT,
      }),
    ),
  );
  ws.close(1000, "resume not supported");
}
