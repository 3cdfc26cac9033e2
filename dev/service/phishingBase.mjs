import { fail } from "./http.mjs";

// The phishing base staff keep: domains whose addresses, and their subdomains', no client
// opens. Verdicts are decided when a message is read, so an entry covers old messages too.

// Labels of letters, digits and inner hyphens, at least two of them, the last not all digits.
const LABEL = /^(?!-)[a-z0-9-]{1,63}(?<!-)$/;
const MAX_DOMAIN = 253;

export const emptyPhishingBase = () => new Map();

/** The host a typed domain or link names, lower case without a trailing dot, or null. */
export function domainOf(input) {
  const typed = input.trim();
  let host;
  try {
    host = new URL(
      /^[a-z][a-z0-9+.-]*:\/\//i.test(typed) ? typed : `http://${typed}`,
    ).hostname;
  } catch {
    return null;
  }
  const domain = host.toLowerCase().replace(/\.$/, "");
  const labels = domain.split(".");
  const ok =
    domain.length <= MAX_DOMAIN &&
    labels.length >= 2 &&
    labels.every((label) => LABEL.test(label)) &&
    !/^\d+$/.test(labels.at(-1));
  return ok ? domain : null;
}

/** The domains in the base, for the link verdicts. */
export const phishingDomains = (state) => [...state.phishing.keys()];

/** Adds a domain once; a second add keeps the first entry. */
export function addPhishingDomain(state, input, note) {
  const domain = domainOf(input);
  if (domain === null) throw fail(422, "Домен: нужен домен или ссылка");
  if (!state.phishing.has(domain))
    state.phishing.set(domain, {
      domain,
      note,
      created_at: new Date().toISOString(),
    });
  return state.phishing.get(domain);
}

export function removePhishingDomain(state, domain) {
  if (!state.phishing.delete(domain.toLowerCase()))
    throw fail(404, "Такого домена в базе нет");
}

/** Newest first. */
export const phishingBaseView = (state) =>
  [...state.phishing.values()].reverse();
