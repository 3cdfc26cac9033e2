// Who a message names. The service, not the client, decides whom a mention reaches.

import { channelRights, holds, readersOf } from "./permissions.mjs";

const MENTION =
  /(?<![\p{L}\p{N}_.@/])@(все|everyone|[a-z0-9_](?:[a-z0-9_.]*[a-z0-9_])?)(?![\p{L}\p{N}_])/giu;
const EVERYONE = new Set(["все", "everyone"]);

function namedWords(body) {
  return [...body.matchAll(MENTION)].map((m) => m[1].toLowerCase());
}

/**
 * The ids of the listed people whose handles the body names, and whether it calls everyone;
 * calling everyone in a community takes the mention_everyone right.
 * @param {{users: Map<string, any>}} state
 * @param {Iterable<string>} audience ids of the people who can read it
 * @param {string} body
 * @param {boolean} mayCallEveryone
 */
export function mentionsIn(state, audience, body, mayCallEveryone) {
  const words = new Set(namedWords(body));
  const mentions = [];
  for (const id of audience) {
    const handle = state.users.get(id)?.handle?.toLowerCase();
    if (handle && words.has(handle)) mentions.push(id);
  }
  const everyone = [...words].some((word) => EVERYONE.has(word));
  return { mentions, mention_everyone: everyone && mayCallEveryone };
}

/**
 * The mention fields of a new community message, worked out once when it is sent: only those
 * who can read the channel are named.
 */
export function channelMentions(state, message) {
  const channel = state.channels.get(message.channel_id);
  if (!channel) return { mentions: [], mention_everyone: false };
  return mentionsIn(
    state,
    readersOf(state, channel),
    message.body,
    holds(channelRights(state, channel, message.author_id), "mention_everyone"),
  );
}
