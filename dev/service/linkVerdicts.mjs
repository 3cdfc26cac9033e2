// The links of a message with the service's verdict on each: what the client decides from
// before anyone presses them. Besides the small fixed lists, the phishing base staff keep
// (phishingBase.mjs) is passed in by the caller, so an entry covers old messages as well.

/** Addresses on these hosts, or under them, are never opened. */
const BLOCKED = [
  "steam-gifts.example",
  "free-skins.example",
  "csgo-drop.example",
];

/** Hosts scammers imitate; a host a letter or two away from one of them is a fake. */
const GUARDED = [
  "steamcommunity.com",
  "steampowered.com",
  "faceit.com",
  "discord.com",
];

/** Reputable sites, the guarded ones included. */
const KNOWN = [
  ...GUARDED,
  "store.steampowered.com",
  "youtube.com",
  "github.com",
  "wikipedia.org",
];

/** The web version's own host: links into the product itself. */
const OWN_WEB_HOSTS = ["pelk.example"];

/** Trailing punctuation belongs to the sentence, not to the address. */
const ADDRESS = /https?:\/\/[^\s<>"'«»]+/gi;
const SENTENCE_END = /[.,;:!?)\]}]+$/;

const under = (host, names) =>
  names.some((name) => host === name || host.endsWith(`.${name}`));

/** Edits (insert, delete, replace) that turn `a` into `b`, capped: only "1 or 2" matters. */
function closeness(a, b, cap = 3) {
  if (Math.abs(a.length - b.length) >= cap) return cap;
  let row = Array.from({ length: b.length + 1 }, (_, i) => i);
  for (let i = 1; i <= a.length; i++) {
    const next = [i];
    for (let j = 1; j <= b.length; j++)
      next[j] = Math.min(
        row[j] + 1,
        next[j - 1] + 1,
        row[j - 1] + (a[i - 1] === b[j - 1] ? 0 : 1),
      );
    row = next;
  }
  return Math.min(row[b.length], cap);
}

function imitated(host) {
  if (under(host, KNOWN)) return null;
  return GUARDED.find((real) => closeness(host, real) <= 2) ?? null;
}

/** @param {string} host @param {string[]} base the phishing base's domains */
export function verdictOf(host, base = []) {
  if (under(host, BLOCKED) || under(host, base)) return { verdict: "blocked" };
  if (under(host, OWN_WEB_HOSTS)) return { verdict: "internal" };
  const like = imitated(host);
  if (like) return { verdict: "lookalike", like };
  return { verdict: under(host, KNOWN) ? "known" : "unknown" };
}

/**
 * Each web address written in a body, once, with its verdict.
 * @param {string} body @param {string[]} base the phishing base's domains
 */
export function linksIn(body, base = []) {
  const seen = new Set();
  const links = [];
  for (const [found] of body.matchAll(ADDRESS)) {
    const url = found.replace(SENTENCE_END, "");
    if (seen.has(url)) continue;
    seen.add(url);
    let host;
    try {
      host = new URL(url).hostname.toLowerCase();
    } catch {
      continue;
    }
    if (host) links.push({ url, host, ...verdictOf(host, base) });
  }
  return links;
}
