import type { SocketEvent } from "../core/realtime";

export const TYPING_SHOW_MS = 7000;

export const channelTypingKey = (channelId: string) => `ch:${channelId}`;
export const dmTypingKey = (chatId: string) => `dm:${chatId}`;

interface TypingEntry {
  name: string;
  until: number;
}

/** place → (user id → entry); maps keep the order in which people started typing. */
export type TypingState = ReadonlyMap<string, ReadonlyMap<string, TypingEntry>>;

export const NO_TYPING: TypingState = new Map();

const text = (value: unknown) => (typeof value === "string" ? value : null);

function withEntry(
  state: TypingState,
  place: string,
  userId: string,
  entry: TypingEntry,
): TypingState {
  const next = new Map(state);
  next.set(place, new Map(state.get(place)).set(userId, entry));
  return next;
}

function withoutEntry(
  state: TypingState,
  place: string,
  userId: string,
): TypingState {
  const people = state.get(place);
  if (!people?.has(userId)) return state;
  const rest = new Map(people);
  rest.delete(userId);
  const next = new Map(state);
  if (rest.size === 0) next.delete(place);
  else next.set(place, rest);
  return next;
}

function authorOf(message: unknown): string | null {
  if (typeof message !== "object" || message === null) return null;
  const author = (message as { author?: { id?: unknown } }).author;
  return text(author?.id);
}

/** The typing state after one socket event; the same object when nothing changed. */
export function applyTypingEvent(
  state: TypingState,
  { type, data }: SocketEvent,
  now: number,
): TypingState {
  switch (type) {
    case "typing":
    case "dm.typing": {
      const id = text(type === "typing" ? data.channel_id : data.chat_id);
      const userId = text(data.user_id);
      if (id === null || userId === null) return state;
      const place = type === "typing" ? channelTypingKey(id) : dmTypingKey(id);
      const name = text(data.name) ?? "";
      return withEntry(state, place, userId, {
        name,
        until: now + TYPING_SHOW_MS,
      });
    }
    case "message.created": {
      const channelId = text(data.channel_id);
      const author = authorOf(data);
      if (channelId === null || author === null) return state;
      return withoutEntry(state, channelTypingKey(channelId), author);
    }
    case "dm.message": {
      const chatId = text(data.chat_id);
      const author = authorOf(data.message);
      if (chatId === null || author === null) return state;
      return withoutEntry(state, dmTypingKey(chatId), author);
    }
    case "reconnected":
      return state.size === 0 ? state : NO_TYPING;
    default:
      return state;
  }
}

/** Drops the entries whose time has run out; the same object when none had. */
export function sweepTyping(state: TypingState, now: number): TypingState {
  let next = state;
  for (const [place, people] of state)
    for (const [userId, entry] of people)
      if (entry.until <= now) next = withoutEntry(next, place, userId);
  return next;
}

export function typingNames(state: TypingState, place: string): string[] {
  return [...(state.get(place)?.values() ?? [])].map((entry) => entry.name);
}
