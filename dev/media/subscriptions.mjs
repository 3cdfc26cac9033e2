import { SubscriptionPermissionUpdate } from "@livekit/protocol";

// Who receives whose tracks. A participant that joined with auto-subscribe receives every
// track it may; one without receives only the tracks it asked for. A publisher may limit who
// receives its tracks (per identity, all tracks or some); a listener kept out is told so,
// and is let in as soon as the publisher allows it.

/**
 * @typedef {import("./participant.mjs").Participant} Participant
 * @typedef {import("./publishedTrack.mjs").PublishedTrack} PublishedTrack
 * @typedef {import("./room.mjs").Room} Room
 */

/** Whether the owner lets the listener receive that track. */
export function mayReceive(owner, listener, trackSid) {
  const { all, allowed } = owner.permission;
  if (all) return true;
  const granted = allowed.get(listener.identity);
  return granted === "all" || (granted?.has(trackSid) ?? false);
}

const wants = (listener, trackSid) =>
  listener.autoSubscribe || listener.wanted.has(trackSid);

/** Whether the listener receives, or is about to receive, any of the owner's tracks. */
export function hearsFrom(listener, owner) {
  if (!listener.admission.canSubscribe) return false;
  return [...owner.tracks.keys()].some(
    (sid) => wants(listener, sid) && mayReceive(owner, listener, sid),
  );
}

function tellAllowed(listener, owner, trackSid, allowed) {
  listener.send(
    "subscriptionPermissionUpdate",
    new SubscriptionPermissionUpdate({
      participantSid: owner.sid,
      trackSid,
      allowed,
    }),
  );
}

/**
 * Gives the listener the owner's track when it wants it and may have it.
 * @param {Participant} listener @param {Participant} owner @param {PublishedTrack} track
 */
export function offerTrack(listener, owner, track) {
  const sid = track.info.sid;
  if (!wants(listener, sid)) return;
  if (!mayReceive(owner, listener, sid)) {
    tellAllowed(listener, owner, sid, false);
    return;
  }
  listener.subscribe(owner, track);
}

function ownerOf(room, trackSid) {
  for (const participant of room.participants.values()) {
    const track = participant.tracks.get(trackSid);
    if (track) return { owner: participant, track };
  }
  return null;
}

/**
 * The listener asks for tracks, or to stop receiving them.
 * @param {Room} room @param {Participant} listener
 * @param {import("@livekit/protocol").UpdateSubscription} request
 */
export function updateSubscription(room, listener, request) {
  const sids = [
    ...request.trackSids,
    ...request.participantTracks.flatMap((p) => p.trackSids),
  ];
  for (const sid of sids) {
    if (!request.subscribe) {
      listener.wanted.delete(sid);
      listener.unsubscribe(sid);
      continue;
    }
    listener.wanted.add(sid);
    const found = ownerOf(room, sid);
    if (found && found.owner !== listener)
      offerTrack(listener, found.owner, found.track);
  }
}

/**
 * The owner says who may receive its tracks; receivers kept out lose them, receivers let in
 * get what they want.
 * @param {Room} room @param {Participant} owner
 * @param {import("@livekit/protocol").SubscriptionPermission} request
 */
export function updatePermission(room, owner, request) {
  const allowed = new Map();
  for (const rule of request.trackPermissions) {
    const identity =
      rule.participantIdentity ||
      room.others(owner).find((p) => p.sid === rule.participantSid)?.identity;
    if (identity)
      allowed.set(identity, rule.allTracks ? "all" : new Set(rule.trackSids));
  }
  owner.permission = { all: request.allParticipants, allowed };
  for (const listener of room.others(owner))
    for (const track of owner.tracks.values()) {
      const sid = track.info.sid;
      const may = mayReceive(owner, listener, sid);
      if (!may && listener.downTracks.has(sid)) {
        listener.unsubscribe(sid);
        tellAllowed(listener, owner, sid, false);
      } else if (may && wants(listener, sid) && !listener.downTracks.has(sid)) {
        tellAllowed(listener, owner, sid, true);
        listener.subscribe(owner, track);
      }
    }
}
