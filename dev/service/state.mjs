import { seed } from "./seed.mjs";
import { emptySocial } from "./social.mjs";
import { seedSupport } from "./reports/supportSeed.mjs";
import { emptyComplaints } from "./complaints.mjs";
import { seedComplaints } from "./complaintSeed.mjs";
import { emptyPhishingBase } from "./phishingBase.mjs";
import { markCommunityRead } from "./unread.mjs";
import { clearOffers } from "./voiceQueues.mjs";

/**
 * The service's data, in memory. Indexes are rebuilt on reset so tests start from the seed.
 */
export class State {
  constructor() {
    /**
     * Users with at least one open realtime socket. Who is connected is not data: a reset
     * keeps the people whose sockets stay open online.
     */
    this.online = new Set();
    this.reset();
  }

  reset() {
    if (this.queueOffers) clearOffers(this);
    const data = seed();
    this.users = new Map(data.users.map((u) => [u.id, u]));
    this.communities = new Map(data.communities.map((c) => [c.id, c]));
    this.channels = new Map(data.channels.map((c) => [c.id, c]));
    this.messages = data.messages;
    this.invites = data.invites;
    /** "<user id> <channel id>" -> the last message id marked read (unread.mjs). */
    this.readMarks = new Map();
    // The seeded people have read the seeded history.
    for (const community of this.communities.values())
      for (const userId of community.members.keys())
        markCommunityRead(this, community, userId);
    /** channel id -> its access rules ({role_id, level}); no entry: open as the roles say. */
    this.channelAccess = new Map();
    /** handle -> {userId, until}: a released handle nobody else takes before then. */
    this.releasedHandles = new Map();
    /** voice channel id -> ids of the people in its room who said the voice lags. */
    this.lagVotes = new Map();
    /** Tokens signed out on this instance. */
    this.revoked = new Set();
    /** Mail the service would have sent: {to, kind, code}. */
    this.outbox = [];
    /** email -> password reset code */
    this.resetCodes = new Map();
    /** Steam sign-in ticket -> {status: "pending" | "done" | "failed", linkUserId, userId?, error?} */
    this.steamTickets = new Map();
    /** voice channel id -> (user id -> display name) of those in its room */
    this.voice = new Map();
    /** "<channel id> <user id>" -> {sid, roomSid}: the media server's participant seated there */
    this.voiceSeats = new Map();
    /** voice channel id -> the media server its room runs on, once moved off the first one */
    this.mediaServerOf = new Map();
    /** voice channel id -> when its room last moved to another media server (Unix ms) */
    this.mediaMovedAt = new Map();
    /** voice channel id -> ids of the users waiting for a place, first come first */
    this.voiceQueues = new Map();
    /** voice channel id -> the freed place held for the first in its line (voiceQueues.mjs) */
    this.queueOffers = new Map();
    /** Friends, requests, blocks and direct chats. */
    this.social = emptySocial();
    /** Complaints about users, for the staff console (complaints.mjs). */
    this.complaints = emptyComplaints();
    seedComplaints(this);
    /** Phishing domains staff added (phishingBase.mjs). */
    this.phishing = emptyPhishingBase();
    /** "<channel id> <user id>" -> when that person was last called there (voiceMoves.mjs) */
    this.partyInvites = new Map();
    /** community id -> its badges, each with the ids of its holders (routes/badges.mjs) */
    this.badges = new Map();
    /** voice channel id -> its latest ready check (readyChecks.mjs) */
    this.readyChecks = new Map();
    /** community id -> its audit entries, oldest first (audit.mjs). */
    this.audit = new Map();
    /** community id -> (user id -> {reason, until, by_id}) of the people banned there. */
    this.bans = new Map();
    /** Staff levels, problem reports and reply templates (reports/supportSeed.mjs). */
    seedSupport(this);
    /** event id -> scheduled event (eventRecords.mjs) */
    this.events = new Map();
    /** call id -> gathering call (gatherCalls.mjs) */
    this.calls = new Map();
    /** How far the service's clock runs ahead of the real one (POST /__control/clock). */
    this.clockOffsetMs = 0;
  }

  userByEmail(email) {
    const wanted = email.trim().toLowerCase();
    for (const user of this.users.values())
      if (user.email === wanted) return user;
    return null;
  }

  communitiesOf(userId) {
    return [...this.communities.values()].filter((c) => c.members.has(userId));
  }

  channelsOf(communityId) {
    return [...this.channels.values()]
      .filter((c) => c.community_id === communityId)
      .sort((a, b) => a.position - b.position);
  }

  addMember(community, userId, role) {
    if (community.members.has(userId)) return;
    const system = community.roles.find((r) => r.system === role);
    community.members.set(userId, { role, roles: system ? [system.id] : [] });
    community.membersVersion += 1;
    // A newcomer starts with the history read; what arrives later counts as new.
    markCommunityRead(this, community, userId);
  }
}
