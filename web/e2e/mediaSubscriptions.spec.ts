import { expect, test } from "@playwright/test";
import {
  ParticipantTracks,
  SubscriptionPermission,
  SubscriptionPermissionUpdate,
  TrackPermission,
  UpdateSubscription,
} from "@livekit/protocol";
import {
  offerTrack,
  updatePermission,
  updateSubscription,
} from "../../dev/media/subscriptions.mjs";

// The development media server's subscription rules on stand-in participants: who receives
// which track with and without auto-subscribe, and a publisher's per-identity permissions.

interface Stand {
  identity: string;
  sid: string;
  autoSubscribe: boolean;
  wanted: Set<string>;
  permission: { all: boolean; allowed: Map<string, "all" | Set<string>> };
  tracks: Map<string, { info: { sid: string }; source: object }>;
  downTracks: Map<string, unknown>;
  told: SubscriptionPermissionUpdate[];
  send(kind: string, value: unknown): void;
  subscribe(owner: Stand, track: { info: { sid: string } }): void;
  unsubscribe(sid: string): void;
}

function stand(
  identity: string,
  autoSubscribe = true,
  trackSids: string[] = [],
) {
  const person: Stand = {
    identity,
    sid: `PA_${identity}`,
    autoSubscribe,
    wanted: new Set(),
    permission: { all: true, allowed: new Map() },
    tracks: new Map(
      trackSids.map((sid) => [sid, { info: { sid }, source: {} }]),
    ),
    downTracks: new Map(),
    told: [],
    send(kind, value) {
      if (kind === "subscriptionPermissionUpdate")
        person.told.push(value as SubscriptionPermissionUpdate);
    },
    subscribe(_owner, track) {
      person.downTracks.set(track.info.sid, track);
    },
    unsubscribe(sid) {
      person.downTracks.delete(sid);
    },
  };
  return person;
}

function roomOf(...people: Stand[]) {
  const participants = new Map(people.map((p) => [p.identity, p]));
  return {
    participants,
    others: (one: Stand) => people.filter((p) => p !== one),
  };
}

const received = (person: Stand) => [...person.downTracks.keys()];

test("auto-subscribe receives every track; without it only the tracks asked for, until asked to stop", () => {
  const whisperer = stand("whisper:u1", false, ["TR_w"]);
  const auto = stand("u2");
  const picky = stand("u3", false);
  const room = roomOf(whisperer, auto, picky);
  const track = whisperer.tracks.get("TR_w")!;
  for (const listener of [auto, picky]) offerTrack(listener, whisperer, track);
  expect(received(auto)).toEqual(["TR_w"]);
  expect(received(picky)).toEqual([]);

  updateSubscription(
    room,
    picky,
    new UpdateSubscription({ trackSids: ["TR_w"], subscribe: true }),
  );
  expect(received(picky)).toEqual(["TR_w"]);
  updateSubscription(
    room,
    picky,
    new UpdateSubscription({
      participantTracks: [
        new ParticipantTracks({
          participantSid: whisperer.sid,
          trackSids: ["TR_w"],
        }),
      ],
      subscribe: false,
    }),
  );
  expect(received(picky)).toEqual([]);
  // A track asked for before it exists comes once it is offered.
  updateSubscription(
    room,
    picky,
    new UpdateSubscription({ trackSids: ["TR_later"], subscribe: true }),
  );
  offerTrack(picky, whisperer, { info: { sid: "TR_later" }, source: {} });
  expect(received(picky)).toEqual(["TR_later"]);
});

test("a publisher's permissions let only the named identities receive, and say so to the others", () => {
  const whisperer = stand("whisper:u1", false, ["TR_w", "TR_x"]);
  const listener = stand("u2");
  const stranger = stand("u3");
  const byTrack = stand("u4");
  const room = roomOf(whisperer, listener, stranger, byTrack);
  for (const person of [listener, stranger, byTrack])
    for (const track of whisperer.tracks.values())
      offerTrack(person, whisperer, track);
  expect(received(stranger)).toEqual(["TR_w", "TR_x"]);

  updatePermission(
    room,
    whisperer,
    new SubscriptionPermission({
      allParticipants: false,
      trackPermissions: [
        new TrackPermission({ participantIdentity: "u2", allTracks: true }),
        // Named by participant sid, one track only.
        new TrackPermission({
          participantSid: byTrack.sid,
          trackSids: ["TR_x"],
        }),
      ],
    }),
  );
  expect(received(listener)).toEqual(["TR_w", "TR_x"]);
  expect(received(stranger)).toEqual([]);
  expect(received(byTrack)).toEqual(["TR_x"]);
  expect(
    stranger.told.map((t) => [t.participantSid, t.trackSid, t.allowed]),
  ).toEqual([
    [whisperer.sid, "TR_w", false],
    [whisperer.sid, "TR_x", false],
  ]);

  // A later track is refused to the stranger at once.
  stranger.told.length = 0;
  offerTrack(stranger, whisperer, { info: { sid: "TR_y" }, source: {} });
  expect(received(stranger)).toEqual([]);
  expect(stranger.told.map((t) => t.allowed)).toEqual([false]);

  // Everyone again: the stranger is let in and told.
  updatePermission(
    room,
    whisperer,
    new SubscriptionPermission({ allParticipants: true }),
  );
  expect(received(stranger)).toEqual(["TR_w", "TR_x"]);
  expect(stranger.told.at(-1)?.allowed).toBe(true);
});
