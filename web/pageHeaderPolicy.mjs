// The header form of a built page's own policy, for servers that send the page: the same
// policy the page carries in its meta tag, so the two never disagree whatever the build's
// settings were, plus what only a header can say (the page holds a session: no framing).

const PAGE_POLICY =
  /<meta\s+http-equiv="Content-Security-Policy"\s+content="([^"]*)"/;

/** @param {string} page the built page's text; null when it carries no policy */
export function headerPolicyOfPage(page) {
  const policy = PAGE_POLICY.exec(page)?.[1];
  return policy
    ? `${policy.replaceAll("&amp;", "&")}; frame-ancestors 'none'`
    : null;
}
