import { channelRights, holds, mayRead } from "../permissions.mjs";
import { areFriends } from "../relations.mjs";
import { text } from "../validate.mjs";
import { userSummary } from "../views.mjs";

// Search over what the caller already reaches: the channels they see and the messages they
// may read in their own communities, and their friends and co-members. The query is looked
// for as plain text, never as a pattern.

const MAX_CHANNELS = 10;
const MAX_PEOPLE = 10;
const MAX_MESSAGES = 20;
/** A snippet keeps this many characters around the match. */
const SNIPPET_BEFORE = 40;
const SNIPPET_LENGTH = 120;

/** Lower case one code unit for one, so positions in the folded text are the original's. */
function fold(value) {
  let folded = "";
  for (const unit of value) {
    const lower = unit.toLowerCase();
    folded += lower.length === unit.length ? lower : unit;
  }
  return folded;
}

/** The client's order: the text's start, then a word's start, then inside; shorter first. */
function score(value, query) {
  if (typeof value !== "string") return -1;
  const at = fold(value).indexOf(query);
  if (at < 0) return -1;
  const weight = at === 0 ? 3 : /[\s«_-]/.test(value[at - 1]) ? 2 : 1;
  return weight * 1000 - value.length;
}

/** Best first; among equals the given order stays. */
function ranked(items, texts, query, max) {
  return items
    .map((item) => ({
      item,
      score: Math.max(-1, ...texts(item).map((t) => score(t, query))),
    }))
    .filter((entry) => entry.score >= 0)
    .sort((a, b) => b.score - a.score)
    .slice(0, max)
    .map((entry) => entry.item);
}

/** The body around the match, cut on whole characters, as plain text. */
function snippetOf(body, query) {
  const chars = Array.from(body);
  if (chars.length <= SNIPPET_LENGTH) return body;
  const at = Array.from(body.slice(0, fold(body).indexOf(query))).length;
  const start = Math.max(0, at - SNIPPET_BEFORE);
  const end = Math.min(chars.length, start + SNIPPET_LENGTH);
  return `${start > 0 ? "…" : ""}${chars.slice(start, end).join("")}${end < chars.length ? "…" : ""}`;
}

function visibleChannels(state, userId, communities) {
  return communities.flatMap((community) =>
    state
      .channelsOf(community.id)
      .filter((c) => holds(channelRights(state, c, userId), "view_channel"))
      .map((channel) => ({ channel, community })),
  );
}

function peopleFor(state, userId, communities) {
  const ids = new Set();
  for (const user of state.users.values())
    if (areFriends(state, userId, user.id)) ids.add(user.id);
  for (const community of communities)
    for (const id of community.members.keys()) ids.add(id);
  ids.delete(userId);
  return [...ids]
    .map((id) => state.users.get(id))
    .filter((user) => user && !user.is_system);
}

/** @type {import("../router.mjs").Route[]} */
export const searchRoutes = [
  {
    method: "POST",
    path: "/api/search",
    body: { q: text({ max: 100, label: "Поиск" }) },
    handle({ state, user, body }) {
      const query = fold(body.q.trim().replace(/\s+/g, " "));
      const communities = state.communitiesOf(user.id);
      const reached = visibleChannels(state, user.id, communities);

      const channels = ranked(
        reached,
        ({ channel }) => [channel.name],
        query,
        MAX_CHANNELS,
      ).map(({ channel, community }) => ({
        id: channel.id,
        community_id: community.id,
        community_name: community.name,
        name: channel.name,
        kind: channel.kind,
      }));

      const people = ranked(
        peopleFor(state, user.id, communities),
        (person) => [person.display_name, person.handle],
        query,
        MAX_PEOPLE,
      ).map((person) => ({
        user: userSummary(person),
        friend: areFriends(state, user.id, person.id),
      }));

      const readable = reached.filter(
        ({ channel }) =>
          channel.kind === "text" && mayRead(state, channel, user.id),
      );
      const candidates = readable.flatMap(({ channel, community }) =>
        (state.messages.get(channel.id) ?? []).map((message) => ({
          message,
          channel,
          community,
        })),
      );
      // Newest first, so that among equally good matches the recent ones come first.
      candidates.sort((a, b) => (a.message.id < b.message.id ? 1 : -1));
      const messages = ranked(
        candidates,
        ({ message }) => [message.body],
        query,
        MAX_MESSAGES,
      ).map(({ message, channel, community }) => ({
        id: message.id,
        author: userSummary(state.users.get(message.author_id)),
        snippet: snippetOf(message.body, query),
        channel_id: channel.id,
        channel_name: channel.name,
        community_id: community.id,
        community_name: community.name,
        created_at: message.created_at,
      }));

      return { channels, people, messages };
    },
  },
];
