import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiClient } from "./apiClient";
import { installFakeFetch, json } from "./fakeFetch";
import { ApiTransport } from "./transport";

const BASE = "https://api.test";
const image = new Blob(["png"], { type: "image/png" });
const archive = new Blob(["zip"], { type: "application/zip" });

type Row = [
  method: string,
  args: unknown[],
  verb: string,
  path: string,
  body?: unknown,
];

// Every endpoint method with the request it must put on the wire.
const ROWS: Row[] = [
  [
    "register",
    ["a@b.c", "pw", "Ann"],
    "POST",
    "/api/auth/register",
    { email: "a@b.c", password: "pw", display_name: "Ann" },
  ],
  [
    "login",
    ["a@b.c", "pw"],
    "POST",
    "/api/auth/login",
    { email: "a@b.c", password: "pw" },
  ],
  [
    "forgotPassword",
    ["a@b.c"],
    "POST",
    "/api/auth/password/forgot",
    { email: "a@b.c" },
  ],
  [
    "resetPassword",
    ["a@b.c", "123456", "pw"],
    "POST",
    "/api/auth/password/reset",
    { email: "a@b.c", code: "123456", password: "pw" },
  ],
  ["sendEmailCode", [], "POST", "/api/auth/email/code"],
  [
    "verifyEmail",
    ["123456"],
    "POST",
    "/api/auth/email/verify",
    { code: "123456" },
  ],
  [
    "changeEmail",
    ["a@b.c", "pw"],
    "POST",
    "/api/auth/email/change",
    { email: "a@b.c", password: "pw" },
  ],
  [
    "guest",
    ["inv", "Ann"],
    "POST",
    "/api/auth/guest",
    { invite_code: "inv", display_name: "Ann" },
  ],
  ["me", [], "GET", "/api/auth/me"],
  ["logout", [], "POST", "/api/auth/logout"],
  [
    "updateProfile",
    [{ about: "hi" }],
    "PATCH",
    "/api/auth/me",
    { about: "hi" },
  ],
  ["betaWelcomeSeen", [], "POST", "/api/auth/me/beta-welcome"],
  ["uploadAvatar", [image], "PUT", "/api/auth/me/avatar", image],
  ["deleteAvatar", [], "DELETE", "/api/auth/me/avatar"],
  ["uploadBanner", [image], "PUT", "/api/auth/me/banner", image],
  ["deleteBanner", [], "DELETE", "/api/auth/me/banner"],
  ["checkHandle", ["a/b"], "GET", "/api/handles/a%2Fb"],
  [
    "setPresence",
    [{ status: "dnd" }],
    "PUT",
    "/api/auth/me/presence",
    { status: "dnd" },
  ],
  [
    "linkEmail",
    ["a@b.c", "pw"],
    "POST",
    "/api/auth/email",
    { email: "a@b.c", password: "pw" },
  ],
  [
    "fromSteam",
    [{ name: true }],
    "POST",
    "/api/auth/steam/from",
    { name: true },
  ],
  ["unlinkSteam", [], "DELETE", "/api/auth/steam"],
  ["steamStart", [], "POST", "/api/auth/steam/start"],
  ["steamPoll", ["t?x"], "GET", "/api/auth/steam/tickets/t%3Fx"],
  ["myBadges", [], "GET", "/api/auth/me/badges"],
  ["featureBadge", ["b1"], "PUT", "/api/auth/me/badge", { badge_id: "b1" }],
  ["sendFeedback", [archive], "POST", "/api/feedback", archive],
  ["myFeedback", [], "GET", "/api/feedback/mine"],
  ["clientLatest", [], "GET", "/api/client/latest"],

  ["profile", ["u1"], "GET", "/api/users/u1/profile"],
  ["profileByHandle", ["ann"], "GET", "/api/profiles/ann"],
  ["friends", [], "GET", "/api/friends"],
  ["addFriend", [{ user_id: "u1" }], "POST", "/api/friends", { user_id: "u1" }],
  ["acceptFriend", ["u1"], "POST", "/api/friends/u1/accept"],
  ["removeFriend", ["u1"], "DELETE", "/api/friends/u1"],
  ["blocks", [], "GET", "/api/blocks"],
  ["block", ["u1"], "PUT", "/api/blocks/u1"],
  ["unblock", ["u1"], "DELETE", "/api/blocks/u1"],
  ["dms", [], "GET", "/api/dms"],
  ["openDm", ["u1"], "POST", "/api/dms", { user_id: "u1" }],
  ["dmMessages", ["d1"], "GET", "/api/dms/d1/messages"],
  ["dmMessages", ["d1", "m9"], "GET", "/api/dms/d1/messages?before=m9"],
  ["sendDm", ["d1", "hi"], "POST", "/api/dms/d1/messages", { body: "hi" }],
  ["readDm", ["d1", "m1"], "POST", "/api/dms/d1/read", { message_id: "m1" }],
  ["dmTyping", ["d1"], "POST", "/api/dms/d1/typing"],
  ["acceptDm", ["d1"], "POST", "/api/dms/d1/accept"],
  ["declineDm", ["d1"], "POST", "/api/dms/d1/decline"],
  [
    "complain",
    ["u1", { reason: "spam", comment: "", url: null, block: true }],
    "POST",
    "/api/users/u1/complaints",
    { reason: "spam", comment: "", url: null, block: true },
  ],
  ["search", ["кот"], "POST", "/api/search", { q: "кот" }],

  ["communities", [], "GET", "/api/communities"],
  ["createCommunity", ["Club"], "POST", "/api/communities", { name: "Club" }],
  ["community", ["c1"], "GET", "/api/communities/c1"],
  [
    "communityMembers",
    ["c1", "v 1"],
    "GET",
    "/api/communities/c1/members?limit=500&version=v+1",
  ],
  [
    "communityMembers",
    ["c1", "v1", "u9", 50],
    "GET",
    "/api/communities/c1/members?limit=50&version=v1&after=u9",
  ],
  [
    "renameCommunity",
    ["c1", "New"],
    "PATCH",
    "/api/communities/c1",
    { name: "New" },
  ],
  ["deleteCommunity", ["c1"], "DELETE", "/api/communities/c1"],
  [
    "setAfk",
    ["c1", null, 15],
    "PUT",
    "/api/communities/c1/afk",
    { channel_id: null, timeout_minutes: 15 },
  ],
  ["goAfk", ["c1"], "POST", "/api/communities/c1/afk/me"],
  [
    "setRole",
    ["c1", "u1", "admin"],
    "PATCH",
    "/api/communities/c1/members/u1",
    { role: "admin" },
  ],
  [
    "createRole",
    ["c1", { name: "R", color: "teal", permissions: 3, hoist: false }],
    "POST",
    "/api/communities/c1/roles",
    { name: "R", color: "teal", permissions: 3, hoist: false },
  ],
  [
    "editRole",
    ["c1", "r1", { name: "S" }],
    "PATCH",
    "/api/communities/c1/roles/r1",
    { name: "S" },
  ],
  ["deleteRole", ["c1", "r1"], "DELETE", "/api/communities/c1/roles/r1"],
  [
    "orderRoles",
    ["c1", ["r2", "r1"]],
    "PUT",
    "/api/communities/c1/roles/order",
    { role_ids: ["r2", "r1"] },
  ],
  [
    "setMemberRoles",
    ["c1", "u1", ["r1"]],
    "PUT",
    "/api/communities/c1/members/u1/roles",
    { role_ids: ["r1"] },
  ],
  ["auditLog", ["c1"], "GET", "/api/communities/c1/audit?limit=50"],
  [
    "auditLog",
    ["c1", "a9"],
    "GET",
    "/api/communities/c1/audit?limit=50&before=a9",
  ],
  ["removeMember", ["c1", "u1"], "DELETE", "/api/communities/c1/members/u1"],
  [
    "moderateVoice",
    ["c1", "u1", "move", "ch1"],
    "POST",
    "/api/communities/c1/members/u1/voice",
    { action: "move", channel_id: "ch1" },
  ],
  [
    "banMember",
    ["c1", "u1", "spam", 7],
    "POST",
    "/api/communities/c1/members/u1/ban",
    { reason: "spam", days: 7 },
  ],
  ["bans", ["c1"], "GET", "/api/communities/c1/bans"],
  ["unban", ["c1", "u1"], "DELETE", "/api/communities/c1/bans/u1"],
  [
    "timeoutMember",
    ["c1", "u1", 0],
    "POST",
    "/api/communities/c1/members/u1/timeout",
    { minutes: 0 },
  ],
  ["communityBadges", ["c1"], "GET", "/api/communities/c1/badges"],
  [
    "createBadge",
    ["c1", { name: "B", description: "", icon: "star", color: "blue" }],
    "POST",
    "/api/communities/c1/badges",
    { name: "B", description: "", icon: "star", color: "blue" },
  ],
  ["deleteBadge", ["c1", "b1"], "DELETE", "/api/communities/c1/badges/b1"],
  [
    "awardBadge",
    ["c1", "u1", "b1"],
    "PUT",
    "/api/communities/c1/members/u1/badges/b1",
  ],
  [
    "revokeBadge",
    ["c1", "u1", "b1"],
    "DELETE",
    "/api/communities/c1/members/u1/badges/b1",
  ],
  [
    "createInvite",
    ["c1"],
    "POST",
    "/api/communities/c1/invites",
    { expires_in_hours: 168 },
  ],
  ["invitePreview", ["a/b?c"], "GET", "/api/invites/a%2Fb%3Fc"],
  ["invitePreview", ["inv", "ch 1"], "GET", "/api/invites/inv?channel=ch+1"],
  ["joinInvite", ["a/b"], "POST", "/api/invites/a%2Fb/join"],
  ["createParty", ["c1"], "POST", "/api/communities/c1/party"],
  [
    "gatherParty",
    ["c1", ["u1"]],
    "POST",
    "/api/communities/c1/party/gather",
    { user_ids: ["u1"] },
  ],
  [
    "whisper",
    ["c1", { role_id: "r1" }],
    "POST",
    "/api/communities/c1/whisper",
    { role_id: "r1" },
  ],

  ["channel", ["a/b"], "GET", "/api/channels/a%2Fb"],
  [
    "createChannel",
    ["c1", "Room", "voice"],
    "POST",
    "/api/communities/c1/channels",
    { name: "Room", kind: "voice" },
  ],
  [
    "createChannel",
    ["c1", "Room", "voice", 5],
    "POST",
    "/api/communities/c1/channels",
    { name: "Room", kind: "voice", user_limit: 5 },
  ],
  [
    "updateChannel",
    ["ch1", { command: true }],
    "PATCH",
    "/api/channels/ch1",
    { command: true },
  ],
  ["deleteChannel", ["ch1"], "DELETE", "/api/channels/ch1"],
  ["channelAccess", ["ch1"], "GET", "/api/channels/ch1/access"],
  [
    "setChannelAccess",
    ["ch1", [{ role_id: "r1", level: "view" }]],
    "PUT",
    "/api/channels/ch1/access",
    { rules: [{ role_id: "r1", level: "view" }] },
  ],
  [
    "gatherToChannel",
    ["ch1", ["u1"]],
    "POST",
    "/api/channels/ch1/gather",
    { user_ids: ["u1"] },
  ],
  [
    "splitChannel",
    ["ch1", [{ name: "A", user_ids: ["u1"] }]],
    "POST",
    "/api/channels/ch1/split",
    { teams: [{ name: "A", user_ids: ["u1"] }] },
  ],
  ["regroupChannel", ["ch1"], "POST", "/api/channels/ch1/regroup"],
  ["messages", ["ch1"], "GET", "/api/channels/ch1/messages"],
  ["messages", ["ch1", "m1"], "GET", "/api/channels/ch1/messages?before=m1"],
  [
    "sendMessage",
    ["ch1", "hi"],
    "POST",
    "/api/channels/ch1/messages",
    { body: "hi" },
  ],
  [
    "markRead",
    ["ch1", "m1"],
    "POST",
    "/api/channels/ch1/read",
    { message_id: "m1" },
  ],
  ["typing", ["ch1"], "POST", "/api/channels/ch1/typing"],

  ["voiceToken", ["ch1"], "POST", "/api/channels/ch1/voice"],
  [
    "voiceToken",
    ["ch1", "wss://media.test"],
    "POST",
    "/api/channels/ch1/voice",
    { unreachable: "wss://media.test" },
  ],
  ["joinQueue", ["ch1"], "POST", "/api/channels/ch1/queue"],
  ["leaveQueue", [], "DELETE", "/api/channels/queue/me"],
  ["myQueue", [], "GET", "/api/channels/queue/me"],
  ["voiceNodes", ["ch1"], "GET", "/api/channels/ch1/voice/nodes"],
  [
    "switchVoiceNode",
    ["ch1", "fra"],
    "POST",
    "/api/channels/ch1/voice/node",
    { node: "fra" },
  ],
  [
    "voiceLag",
    ["ch1", { rtt_ms: 80, loss_pct: 1, in_loss_pct: 2 }],
    "POST",
    "/api/channels/ch1/voice/lag",
    { rtt_ms: 80, loss_pct: 1, in_loss_pct: 2 },
  ],

  ["communityEvents", ["c1"], "GET", "/api/communities/c1/events"],
  ["myEvents", [], "GET", "/api/me/events"],
  [
    "eventReach",
    ["c1", "all", null],
    "POST",
    "/api/communities/c1/events/reach",
    { invite: "all", channel_id: null },
  ],
  ["event", ["e1"], "GET", "/api/events/e1"],
  [
    "createEvent",
    ["c1", { title: "Raid" }],
    "POST",
    "/api/communities/c1/events",
    { title: "Raid" },
  ],
  [
    "updateEvent",
    ["e1", { title: "Raid 2" }, "one"],
    "PATCH",
    "/api/events/e1",
    { title: "Raid 2", scope: "one" },
  ],
  [
    "cancelEvent",
    ["e1", "rain", "all"],
    "POST",
    "/api/events/e1/cancel",
    { reason: "rain", scope: "all" },
  ],
  [
    "answerEvent",
    ["e1", "yes"],
    "POST",
    "/api/events/e1/answer",
    { answer: "yes" },
  ],
  ["seatEvent", ["e1", true], "POST", "/api/events/e1/seat", { accept: true }],
  ["lateEvent", ["e1", 10], "POST", "/api/events/e1/late", { minutes: 10 }],
  ["nudgeEvent", ["e1"], "POST", "/api/events/e1/nudge"],
  ["startEvent", ["e1"], "POST", "/api/events/e1/start"],
  ["calls", ["c1"], "GET", "/api/communities/c1/calls"],
  [
    "startCall",
    ["ch1", 5, "Go"],
    "POST",
    "/api/channels/ch1/call",
    { total: 5, title: "Go", event_id: null },
  ],
  [
    "startCall",
    ["ch1", 5, "Go", "e1"],
    "POST",
    "/api/channels/ch1/call",
    { total: 5, title: "Go", event_id: "e1" },
  ],
  ["joinCall", ["k1", false], "POST", "/api/calls/k1/join", { inside: false }],
  ["startCallNow", ["k1"], "POST", "/api/calls/k1/start"],
  ["cancelCall", ["k1"], "POST", "/api/calls/k1/cancel"],
  [
    "createPoll",
    ["ch1", { question: "?" }],
    "POST",
    "/api/channels/ch1/polls",
    { question: "?" },
  ],
  ["poll", ["p1"], "GET", "/api/polls/p1"],
  [
    "votePoll",
    ["p1", "o1", true],
    "POST",
    "/api/polls/p1/vote",
    { option_id: "o1", yes: true },
  ],
  ["closePoll", ["p1"], "POST", "/api/polls/p1/close"],
  [
    "startReadyCheck",
    ["ch1", 30],
    "POST",
    "/api/channels/ch1/ready-check",
    { seconds: 30 },
  ],
  ["againReadyCheck", ["ch1"], "POST", "/api/channels/ch1/ready-check/again"],
  ["cancelReadyCheck", ["ch1"], "POST", "/api/channels/ch1/ready-check/cancel"],
  [
    "answerReadyCheck",
    ["ch1", false],
    "POST",
    "/api/channels/ch1/ready-check/answer",
    { ready: false },
  ],
];

function endpointNames(): string[] {
  const own = Object.getOwnPropertyNames(ApiClient.prototype);
  const transport = new Set(Object.getOwnPropertyNames(ApiTransport.prototype));
  return own.filter(
    (name) =>
      name !== "constructor" && name !== "withToken" && !transport.has(name),
  );
}

afterEach(() => {
  vi.unstubAllGlobals();
});

describe("endpoint methods", () => {
  it("the table covers every endpoint method of the client", () => {
    const covered = new Set(ROWS.map(([name]) => name));
    expect(endpointNames().sort()).toEqual([...covered].sort());
    expect(covered.size).toBe(124);
  });

  it.each(ROWS)("%s(%j) sends %s %s", async (name, args, verb, path, body) => {
    const { sent } = installFakeFetch(() => json({}));
    const client = new ApiClient(BASE, "tok") as unknown as Record<
      string,
      (...a: unknown[]) => Promise<unknown>
    >;
    await client[name](...args);
    expect(sent).toHaveLength(1);
    const [request] = sent;
    expect(request.method).toBe(verb);
    expect(request.url).toBe(BASE + path);
    if (body === undefined) {
      expect(request.body).toBeUndefined();
      expect(request.headers["Content-Type"]).toBeUndefined();
    } else if (body instanceof Blob) {
      expect(request.body).toBe(body);
      expect(request.headers["Content-Type"]).toBe(body.type);
    } else {
      expect(JSON.parse(String(request.body))).toEqual(body);
      expect(request.headers["Content-Type"]).toBe("application/json");
    }
  });
});
