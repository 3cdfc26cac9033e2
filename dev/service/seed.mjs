import { channelRecord } from "./channelRecord.mjs";
import { seededId } from "./ids.mjs";
import { makeUser } from "./users.mjs";

// Fixed, so that every instance holds the same records and tests can name them.
const SEED_MS = Date.UTC(2025, 0, 15, 9, 0, 0);
const MINUTE = 60_000;

export const SEEDED_PEOPLE = [
  {
    key: "alice",
    email: "alice@pelk.test",
    password: "alice-pass-1",
    display_name: "Алиса",
    role: "owner",
  },
  {
    key: "boris",
    email: "boris@pelk.test",
    password: "boris-pass-1",
    display_name: "Борис",
    role: "admin",
  },
  {
    key: "vera",
    email: "vera@pelk.test",
    password: "vera-pass-1",
    display_name: "Вера",
    role: "member",
  },
  // Belongs to no community: for refusals.
  {
    key: "gleb",
    email: "gleb@pelk.test",
    password: "gleb-pass-1",
    display_name: "Глеб",
    role: null,
  },
  // A closed-test account in no community: sees the beta welcome and sends problem reports.
  {
    key: "dina",
    email: "dina@pelk.test",
    password: "dina-pass-1",
    display_name: "Дина",
    role: null,
    beta: true,
  },
  // Support staff, in no community: signs in to the support console.
  {
    key: "support",
    email: "support@pelk.test",
    password: "support-pass-1",
    display_name: "Поддержка",
    role: null,
  },
];

const CROWD = 40;
const CHAT_MESSAGES = 120;

// Letters and digits only, like every invite code the client accepts from a link.
export const INVITE_CODE = "clubpelk";

const id = (label) => seededId(SEED_MS, label);

function person(key, display_name, email, password) {
  return makeUser({
    id: id(`user:${key}`),
    email,
    password,
    display_name,
    handle: key,
    at: SEED_MS,
  });
}

function channel(communityId, ownerId, key, name, kind, position, extra = {}) {
  const channelId = id(`channel:${key}`);
  return channelRecord({
    id: channelId,
    communityId,
    ownerId,
    name,
    kind,
    position,
    ...extra,
  });
}

function messagesFor(channelId, communityId, authors, count, label) {
  return Array.from({ length: count }, (_, i) => {
    const at = SEED_MS + (i + 1) * MINUTE;
    return {
      id: seededId(at, `${label}:${i}`),
      channel_id: channelId,
      community_id: communityId,
      author_id: authors[i % authors.length].id,
      body: `Сообщение ${i + 1}`,
      created_at: new Date(at).toISOString(),
    };
  });
}

export function seed() {
  const people = SEEDED_PEOPLE.map((p) => ({
    ...person(p.key, p.display_name, p.email, p.password),
    ...(p.beta && { beta: true, beta_welcome_seen: false }),
    seedRole: p.role,
  }));
  const crowd = Array.from({ length: CROWD }, (_, i) =>
    person(`crowd${i + 1}`, `Участник ${i + 1}`, null, null),
  );
  const owner = people[0];
  const communityId = id("community:club");

  const roles = [
    {
      id: id("role:member"),
      name: "Участник",
      color: "gray",
      // See, talk, write, invite, make parties, queue for a full channel.
      permissions: 27073568,
      position: 0,
      hoist: false,
      system: "member",
    },
    {
      id: id("role:guest"),
      name: "Гость",
      color: "gray",
      // See, talk and write only.
      permissions: 9178112,
      position: 0,
      hoist: false,
      system: "guest",
    },
    {
      id: id("role:moderator"),
      name: "Модератор",
      color: "teal",
      // Everything but the community's settings and its roles.
      permissions: 268435450,
      position: 1,
      hoist: true,
      system: null,
    },
  ];

  const channels = [
    channel(communityId, owner.id, "lobby", "Общий", "voice", 0),
    channel(communityId, owner.id, "duo", "На двоих", "voice", 1, {
      user_limit: 2,
    }),
    channel(communityId, owner.id, "staff", "Штаб", "voice", 2, {
      command: true,
    }),
    channel(communityId, owner.id, "chat", "общий-чат", "text", 3),
    channel(communityId, owner.id, "news", "новости", "text", 4),
  ];
  const [, , , chat, news] = channels;

  // Every member holds the system member role; rights come from roles.
  const members = new Map();
  for (const p of people) {
    if (p.seedRole)
      members.set(p.id, {
        role: p.seedRole,
        roles:
          p.seedRole === "admin" ? [roles[0].id, roles[2].id] : [roles[0].id],
      });
  }
  for (const p of crowd)
    members.set(p.id, { role: "member", roles: [roles[0].id] });

  const community = {
    id: communityId,
    name: "Клуб pelk",
    owner_id: owner.id,
    afk_channel_id: null,
    afk_timeout_minutes: 15,
    roles,
    members,
    membersVersion: 1,
  };

  const messages = new Map([
    [
      chat.id,
      messagesFor(
        chat.id,
        communityId,
        people.slice(0, 3),
        CHAT_MESSAGES,
        "chat",
      ),
    ],
    [news.id, messagesFor(news.id, communityId, [owner], 3, "news")],
  ]);

  return {
    users: [...people.map(({ seedRole: _, ...p }) => p), ...crowd],
    communities: [community],
    channels,
    messages,
    invites: new Map([[INVITE_CODE, { community_id: communityId }]]),
  };
}
