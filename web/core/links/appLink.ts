// Invites, channels and profiles can be linked from outside the client, as app links
// ("pelk://…", handed over by the operating system) or as links to the web version.

export type AppLink =
  | { kind: "invite"; code: string; channelId?: string }
  | { kind: "channel"; id: string }
  | { kind: "user"; handle: string };

export const APP_SCHEME = "pelk";

const INVITE_CODE = /^[A-Za-z0-9]{4,16}$/;
const CHANNEL_ID =
  /^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$/;
const HANDLE = /^@?[A-Za-z0-9_.]{2,32}$/;

export const isInviteCode = (text: string) => INVITE_CODE.test(text);
export const isChannelId = (text: string) => CHANNEL_ID.test(text);

function parseUrl(text: string): URL | null {
  try {
    return new URL(text.trim());
  } catch {
    return null;
  }
}

function userLink(text: string | null): AppLink | null {
  if (text === null || !HANDLE.test(text)) return null;
  return { kind: "user", handle: text.replace(/^@/, "").toLowerCase() };
}

function inviteLink(code: string, channel: string | null): AppLink {
  return channel !== null && isChannelId(channel)
    ? { kind: "invite", code, channelId: channel.toLowerCase() }
    : { kind: "invite", code };
}

function fromAppUrl(url: URL): AppLink | null {
  // "pelk://invite/x" carries the target as the host; "pelk:/invite/x" and "pelk:invite/x"
  // carry it as the first path segment.
  let target = url.host;
  let path = url.pathname;
  if (target === "") {
    const segments = path.replace(/^\/+/, "").split("/");
    target = segments[0] ?? "";
    path = segments.slice(1).join("/");
  }
  const rest = path.replace(/^\/+|\/+$/g, "");
  switch (target) {
    case "invite":
      return isInviteCode(rest)
        ? inviteLink(rest, url.searchParams.get("channel"))
        : null;
    case "channel":
      return isChannelId(rest)
        ? { kind: "channel", id: rest.toLowerCase() }
        : null;
    case "user":
      return userLink(rest);
    default:
      return null;
  }
}

function fromWebUrl(url: URL): AppLink | null {
  const query = url.searchParams;
  const invite = query.get("invite");
  if (invite !== null && isInviteCode(invite))
    return inviteLink(invite, query.get("channel"));
  const channel = query.get("channel");
  if (channel !== null && isChannelId(channel))
    return { kind: "channel", id: channel.toLowerCase() };
  return userLink(query.get("u"));
}

export function parseAppLink(text: string): AppLink | null {
  const url = parseUrl(text);
  if (url === null) return null;
  switch (url.protocol) {
    case `${APP_SCHEME}:`:
      return fromAppUrl(url);
    case "http:":
    case "https:":
      return fromWebUrl(url);
    default:
      return null;
  }
}

const enc = encodeURIComponent;

export function buildAppLink(link: AppLink): string {
  switch (link.kind) {
    case "channel":
      return `${APP_SCHEME}://channel/${enc(link.id)}`;
    case "user":
      return `${APP_SCHEME}://user/${enc(link.handle)}`;
    case "invite":
      return (
        `${APP_SCHEME}://invite/${enc(link.code)}` +
        (link.channelId ? `?channel=${enc(link.channelId)}` : "")
      );
  }
}

/** The base is the web version's address; empty means this page's own origin. */
export function buildWebLink(base: string, link: AppLink): string {
  const root = (base || location.origin).replace(/\/+$/, "");
  switch (link.kind) {
    case "channel":
      return `${root}/?channel=${enc(link.id)}`;
    case "user":
      return `${root}/?u=${enc(link.handle)}`;
    case "invite":
      return (
        `${root}/?invite=${enc(link.code)}` +
        (link.channelId ? `&channel=${enc(link.channelId)}` : "")
      );
  }
}

const CODE_AFTER_KEY = /[?&]invite=([A-Za-z0-9]{4,16})(?![A-Za-z0-9])/;
const CODE_AFTER_PATH = /\/i\/([A-Za-z0-9]{4,16})(?![A-Za-z0-9])/;

/** The invite code in pasted text: a web link, a short "/i/<code>" link or the bare code. */
export function parseInviteCode(text: string): string | null {
  const trimmed = text.trim();
  const found =
    CODE_AFTER_KEY.exec(trimmed)?.[1] ?? CODE_AFTER_PATH.exec(trimmed)?.[1];
  if (found !== undefined) return found;
  return isInviteCode(trimmed) ? trimmed : null;
}
