import {
  ParticipantInfo_State,
  ParticipantUpdate,
  Room as RoomInfo,
} from "@livekit/protocol";
import { roomSid } from "./ids.mjs";
import { QUALITY_INTERVAL_MS, RoomQualities } from "./quality.mjs";
import { RoomSpeakers, SPEAKER_INTERVAL_MS } from "./speakers.mjs";
import { hearsFrom, offerTrack } from "./subscriptions.mjs";

// One room: who is in it and whose audio goes to whom. Every change reaches every other
// participant as a ParticipantUpdate, and the backend through a webhook; who speaks and how
// well everyone's audio gets through reach, as the server notices, those who hear them
// and everyone.

export class Room {
  /**
   * @param {string} name
   * @param {{webhooks: ReturnType<typeof import("./webhooks.mjs").createWebhookSender>,
   *   emptyTimeoutMs: number, onFinished: (room: Room) => void}} options
   */
  constructor(name, { webhooks, emptyTimeoutMs, onFinished }) {
    this.name = name;
    this.sid = roomSid();
    this.createdAtMs = Date.now();
    this.webhooks = webhooks;
    this.emptyTimeoutMs = emptyTimeoutMs;
    this.onFinished = onFinished;
    /** @type {Map<string, import("./participant.mjs").Participant>} identity -> participant */
    this.participants = new Map();
    this.emptyTimer = null;
    this.finished = false;
    this.speakers = new RoomSpeakers(hearsFrom);
    this.qualities = new RoomQualities();
    const everyone = () => [...this.participants.values()];
    this.watches = [
      setInterval(() => {
        for (const [listener, changed] of this.speakers.tick(everyone()))
          listener.send("speakersChanged", changed);
      }, SPEAKER_INTERVAL_MS),
      setInterval(() => {
        const changed = this.qualities.tick(everyone());
        if (changed)
          for (const listener of everyone())
            listener.send("connectionQuality", changed);
      }, QUALITY_INTERVAL_MS),
    ];
    webhooks.send({ event: "room_started", room: this.info() });
  }

  info() {
    return new RoomInfo({
      sid: this.sid,
      name: this.name,
      emptyTimeout: Math.round(this.emptyTimeoutMs / 1000),
      creationTime: BigInt(Math.floor(this.createdAtMs / 1000)),
      creationTimeMs: BigInt(this.createdAtMs),
      numParticipants: this.participants.size,
      numPublishers: [...this.participants.values()].filter(
        (p) => p.tracks.size > 0,
      ).length,
    });
  }

  others(participant) {
    return [...this.participants.values()].filter((p) => p !== participant);
  }

  /** Sends the changed records to everyone but their owners. */
  announce(...changed) {
    for (const listener of this.participants.values()) {
      const infos = changed.filter((p) => p !== listener).map((p) => p.info());
      if (infos.length > 0)
        listener.send("update", new ParticipantUpdate({ participants: infos }));
    }
  }

  /** Sends a participant its own record again (its attributes or tracks changed). */
  echo(participant) {
    participant.send(
      "update",
      new ParticipantUpdate({ participants: [participant.info()] }),
    );
  }

  /** @param {import("./participant.mjs").Participant} participant */
  add(participant) {
    clearTimeout(this.emptyTimer);
    this.emptyTimer = null;
    this.participants.set(participant.identity, participant);
    participant.onTrackReady = (track) => this.forward(participant, track);
    participant.onTrackGone = (sid) => this.unpublish(participant, sid);
    this.webhooks.send({
      event: "participant_joined",
      room: this.info(),
      participant: participant.info(),
    });
  }

  /** The participant is connected: others learn of it and it receives what they publish. */
  activate(participant) {
    if (participant.state !== ParticipantInfo_State.JOINED) return;
    participant.state = ParticipantInfo_State.ACTIVE;
    participant.touch();
    this.announce(participant);
    const speaking = this.speakers.current(
      [...this.participants.values()],
      participant,
    );
    if (speaking) participant.send("speakersChanged", speaking);
    participant.send("connectionQuality", this.qualities.all());
    for (const owner of this.others(participant))
      for (const track of owner.tracks.values())
        if (track.source) offerTrack(participant, owner, track);
  }

  /** A published track has audio now: everyone else starts receiving it. */
  forward(owner, track) {
    for (const listener of this.others(owner))
      offerTrack(listener, owner, track);
  }

  /** A track is gone: nobody receives it any more and everyone hears of it. */
  unpublish(owner, sid) {
    const track = owner.tracks.get(sid);
    if (!track) return;
    owner.tracks.delete(sid);
    track.stop();
    for (const listener of this.others(owner)) listener.unsubscribe(sid);
    owner.touch();
    this.announce(owner);
    this.webhooks.send({
      event: "track_unpublished",
      room: this.info(),
      participant: owner.info(),
      track: track.info,
    });
  }

  /**
   * The participant is gone for good (left, replaced, or silent past the departure time).
   * @param {import("./participant.mjs").Participant} participant
   */
  remove(participant) {
    if (this.participants.get(participant.identity) !== participant) return;
    this.participants.delete(participant.identity);
    for (const sid of participant.tracks.keys())
      for (const listener of this.participants.values())
        listener.unsubscribe(sid);
    participant.close();
    const gone = participant.info();
    for (const listener of this.participants.values())
      listener.send("update", new ParticipantUpdate({ participants: [gone] }));
    this.webhooks.send({
      event: "participant_left",
      room: this.info(),
      participant: gone,
    });
    if (this.participants.size === 0)
      this.emptyTimer = setTimeout(() => this.finish(), this.emptyTimeoutMs);
  }

  finish() {
    if (this.finished) return;
    this.finished = true;
    for (const watch of this.watches) clearInterval(watch);
    for (const participant of [...this.participants.values()])
      this.remove(participant);
    clearTimeout(this.emptyTimer);
    this.webhooks.send({ event: "room_finished", room: this.info() });
    this.onFinished(this);
  }
}
