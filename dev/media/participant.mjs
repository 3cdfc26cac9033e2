import {
  ParticipantInfo,
  ParticipantInfo_Kind,
  ParticipantInfo_State,
  ParticipantPermission,
  SessionDescription,
  SignalTarget,
  TrickleRequest,
} from "@livekit/protocol";
import { MediaStream, MediaStreamTrack } from "werift";
import { participantSid } from "./ids.mjs";
import {
  createPeer,
  currentDescription,
  gathered,
  OPUS_CLOCK_RATE,
  OPUS_PAYLOAD_TYPE,
} from "./peer.mjs";
import { grantDtx, keepOfferedSections } from "./answerSections.mjs";
import { windowSample } from "./quality.mjs";
import { sendingMids } from "./sendingMedia.mjs";

// One person in a room. The client publishes on its publisher connection (it offers, the
// server answers) and receives everyone else's audio on its subscriber connection (the server
// offers whenever the set of forwarded tracks changes, one negotiation at a time).

export class Participant {
  /**
   * @param {import("./grants.mjs").Admission} admission
   * @param {{autoSubscribe: boolean, log: (line: string) => void}} options
   */
  constructor(admission, { autoSubscribe, log }) {
    this.sid = participantSid();
    this.identity = admission.identity;
    this.name = admission.name;
    this.admission = admission;
    this.autoSubscribe = autoSubscribe;
    this.log = log;
    this.joinedAtMs = Date.now();
    this.state = ParticipantInfo_State.JOINED;
    this.version = 1;
    /** @type {Record<string, string>} */
    this.attributes = {};
    /** @type {Map<string, import("./publishedTrack.mjs").PublishedTrack>} track sid -> track */
    this.tracks = new Map();
    /** track sid -> what this participant receives of someone else's track */
    this.downTracks = new Map();
    /**
     * Subscriber sections whose track ended, kept to carry the next track this one receives:
     * {transceiver, offeredIn} where offeredIn is the offer that first told the client.
     */
    this.retiredSections = [];
    /** The last subscriber offer the client answered. */
    this.answeredOfferId = 0;
    /** Track sids asked for by a participant without auto-subscribe (subscriptions.mjs). */
    this.wanted = new Set();
    /** Who may receive this participant's tracks: everyone, or identity -> "all" | track sids. */
    this.permission = { all: true, allowed: new Map() };
    /** @type {(kind: string, value: unknown) => void} */
    this.send = () => {};
    /** @type {(track: import("./publishedTrack.mjs").PublishedTrack) => void} */
    this.onTrackReady = () => {};
    /** @type {(sid: string) => void} a published track's audio stopped for good */
    this.onTrackGone = () => {};
    this.publisher = createPeer();
    this.subscriber = createPeer();
    this.publisher.ontrack = (event) => this.takeTrack(event);
    this.answering = Promise.resolve();
    this.offerId = 0;
    this.offering = false;
    this.offerAgain = false;
    this.closed = false;
    /** Set by the signalling session: ends it from the server's side with a reason. */
    this.endSession = (_reason) => {};
  }

  info() {
    return new ParticipantInfo({
      sid: this.sid,
      identity: this.identity,
      name: this.name,
      state: this.state,
      tracks: [...this.tracks.values()].map((track) => track.info),
      metadata: "",
      joinedAt: BigInt(Math.floor(this.joinedAtMs / 1000)),
      joinedAtMs: BigInt(this.joinedAtMs),
      version: this.version,
      permission: new ParticipantPermission({
        canSubscribe: this.admission.canSubscribe,
        canPublish: this.admission.canPublish,
        canPublishData: true,
        canUpdateMetadata: this.admission.canUpdateMetadata,
      }),
      isPublisher: this.tracks.size > 0,
      kind: ParticipantInfo_Kind.STANDARD,
      attributes: { ...this.attributes },
    });
  }

  /** Something others see changed: a newer version makes clients take the new record. */
  touch() {
    this.version += 1;
  }

  /** The client's offer for its publisher connection; answered in arrival order. */
  answerOffer(offer) {
    this.answering = this.answering.then(async () => {
      if (this.closed) return;
      try {
        await this.publisher.setRemoteDescription({
          type: "offer",
          sdp: offer.sdp,
        });
        await this.publisher.setLocalDescription(
          await this.publisher.createAnswer(),
        );
        // Every section here is the client's, whatever its direction: werift would hand an
        // inactive one to the next new section it hears of, and lose the old one's mid.
        for (const transceiver of this.publisher.getTransceivers())
          transceiver.usedForSender = true;
        this.dropSilentTracks(offer.sdp);
        await gathered(this.publisher);
        const answer = currentDescription(this.publisher);
        this.send(
          "answer",
          new SessionDescription({
            type: answer.type,
            sdp: grantDtx(
              keepOfferedSections(answer.sdp, offer.sdp),
              this.dtxMids(),
              OPUS_PAYLOAD_TYPE,
            ),
            id: offer.id,
          }),
        );
      } catch (error) {
        this.log(`${this.identity}: publisher offer refused: ${error}`);
      }
    });
  }

  /** The sections of the published tracks that asked for discontinuous transmission. */
  dtxMids() {
    return new Set(
      [...this.tracks.values()]
        .filter((track) => track.source && !track.info.disableDtx)
        .map((track) => track.info.mid),
    );
  }

  /**
   * A client that unpublishes a track only turns its section off and offers again (it sends no
   * request of its own), so a published track whose section no longer sends is gone.
   * @param {string} sdp the client's latest offer
   */
  dropSilentTracks(sdp) {
    const sending = sendingMids(sdp);
    for (const track of [...this.tracks.values()])
      if (track.source && !sending.has(track.info.mid))
        this.onTrackGone(track.info.sid);
  }

  /**
   * The client's answer to the server's last subscriber offer. A client that numbers its
   * answers names the offer it answers; one that does not (id 0) answers the pending one.
   */
  async takeAnswer(answer) {
    if (this.closed || !this.offering) return;
    if (answer.id !== 0 && answer.id !== this.offerId) return;
    try {
      await this.subscriber.setRemoteDescription({
        type: "answer",
        sdp: answer.sdp,
      });
      this.answeredOfferId = this.offerId;
    } catch (error) {
      this.log(`${this.identity}: subscriber answer refused: ${error}`);
    }
    this.offering = false;
    if (this.offerAgain) this.offerSubscriber();
  }

  /**
   * A candidate the client gathered. Browsers hide their host addresses behind mDNS names
   * ("<uuid>.local"); resolving one would send multicast queries onto the network (and hold
   * up the negotiation for seconds), and a lite agent needs none of them: it answers the
   * client's checks and learns the address from them.
   * @param {TrickleRequest} trickle
   */
  async addCandidate(trickle) {
    const peer =
      trickle.target === SignalTarget.SUBSCRIBER
        ? this.subscriber
        : this.publisher;
    try {
      const candidate = JSON.parse(trickle.candidateInit);
      const address = String(candidate?.candidate ?? "").split(" ")[4] ?? "";
      if (!candidate?.candidate || address.endsWith(".local")) return;
      await peer.addIceCandidate(candidate);
    } catch (error) {
      this.log(`${this.identity}: bad candidate: ${error}`);
    }
  }

  /** A new media section of the publisher connection: the audio of a track announced earlier. */
  takeTrack(event) {
    const receiver = event.transceiver.receiver;
    const cid = receiver.remoteTrackId;
    const waiting = [...this.tracks.values()].filter((t) => !t.source);
    const track =
      waiting.find((t) => t.cid === cid) ??
      (event.track.kind === "audio" ? waiting[0] : undefined);
    if (!track) return;
    track.info.mid = event.transceiver.mid ?? "";
    track.receiveFrom(receiver.track);
    this.onTrackReady(track);
  }

  /**
   * Starts receiving someone else's track (whether it should is decided in subscriptions.mjs).
   * @param {Participant} owner @param {import("./publishedTrack.mjs").PublishedTrack} track
   */
  subscribe(owner, track) {
    if (!this.admission.canSubscribe || this.closed) return;
    if (this.downTracks.has(track.info.sid) || !track.source) return;
    const outgoing = new MediaStreamTrack({ kind: "audio" });
    // The client finds the publication by the stream id "<participant sid>|<track sid>".
    const stream = new MediaStream({ id: `${owner.sid}|${track.info.sid}` });
    const transceiver =
      this.reuseSection(outgoing, stream) ??
      this.subscriber.addTransceiver(outgoing, {
        direction: "sendonly",
        streams: [stream],
      });
    track.sinks.add(outgoing);
    // The client's receiver reports say how what we send it arrives.
    const sender = transceiver.sender;
    const down = { track, outgoing, transceiver, report: null };
    down.stopReports = sender.onRtcp.subscribe((packet) => {
      for (const report of packet.reports ?? [])
        if (report.ssrc === sender.ssrc)
          down.report = {
            loss: report.fractionLost / 256,
            jitterMs: (report.jitter * 1000) / OPUS_CLOCK_RATE,
          };
    }).unSubscribe;
    this.downTracks.set(track.info.sid, down);
    this.offerSubscriber();
  }

  /**
   * A section can never leave a connection, so one a track no longer uses carries the next
   * one, under its new stream id: otherwise the client's connection gains a section, with
   * its receiver and track, for every voice that ever came and went.
   */
  reuseSection(outgoing, stream) {
    // Only a section the client has seen retired: it tells a new voice by the section turning
    // back to receiving, not by a stream id changing on a section it still receives on.
    const at = this.retiredSections.findIndex(
      ({ offeredIn }) => offeredIn !== 0 && offeredIn <= this.answeredOfferId,
    );
    if (at < 0) return null;
    const [{ transceiver }] = this.retiredSections.splice(at, 1);
    transceiver.sender.setStreams([stream]);
    transceiver.setDirection("sendonly");
    // Waits for the new track's first packet to continue the section's numbering.
    void transceiver.sender.replaceTrack(outgoing).catch((error) => {
      this.log(`${this.identity}: section not taken over: ${error}`);
    });
    return transceiver;
  }

  /** @param {string} sid the track sid */
  unsubscribe(sid) {
    const down = this.downTracks.get(sid);
    if (!down) return;
    this.downTracks.delete(sid);
    down.track.sinks.delete(down.outgoing);
    down.stopReports();
    if (this.closed) return;
    // Removing the track would make the section inactive, which werift offers as rejected
    // (port 0); when that section carried the bundle, the browser moves the bundle onto a
    // new transport that this server never connects, and every later track stays silent.
    // A retired section is turned around instead: still bundled, nothing sent on it.
    down.transceiver.setDirection("recvonly");
    void down.transceiver.sender.replaceTrack(null);
    this.retiredSections.push({ transceiver: down.transceiver, offeredIn: 0 });
    this.offerSubscriber();
  }

  /**
   * Loss and jitter since the last call: of what arrives from this participant, and of what
   * its receiver reports say of what it is sent.
   * @returns {{loss: number, jitterMs: number}[]}
   */
  takeQualitySamples() {
    const samples = [];
    for (const track of this.tracks.values()) {
      const sample = windowSample(track.reception.take());
      if (sample) samples.push(sample);
    }
    for (const down of this.downTracks.values()) {
      if (down.report) samples.push(down.report);
      down.report = null;
    }
    return samples;
  }

  /** Offers the current set of forwarded tracks; a change during an offer waits for its answer. */
  async offerSubscriber() {
    if (this.closed) return;
    if (this.offering) {
      this.offerAgain = true;
      return;
    }
    this.offering = true;
    this.offerAgain = false;
    const told = this.retiredSections.filter(
      ({ offeredIn }) => offeredIn === 0,
    );
    try {
      await this.subscriber.setLocalDescription(
        await this.subscriber.createOffer(),
      );
      await gathered(this.subscriber);
      this.offerId += 1;
      for (const section of told) section.offeredIn = this.offerId;
      this.send(
        "offer",
        new SessionDescription({
          ...currentDescription(this.subscriber),
          id: this.offerId,
        }),
      );
    } catch (error) {
      this.offering = false;
      this.log(`${this.identity}: subscriber offer failed: ${error}`);
    }
  }

  close() {
    if (this.closed) return;
    this.closed = true;
    this.state = ParticipantInfo_State.DISCONNECTED;
    this.touch();
    for (const track of this.tracks.values()) track.stop();
    for (const sid of [...this.downTracks.keys()]) this.unsubscribe(sid);
    this.send = () => {};
    void this.publisher.close().catch(() => {});
    void this.subscriber.close().catch(() => {});
  }
}
