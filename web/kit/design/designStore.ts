import {
  CHAT_WALL_KEY,
  DEFAULT_CHAT_WALL,
  DEFAULT_DESIGN,
  DESIGN_KEY,
  DESIGNS,
  isChatWallId,
  isDesignId,
  type ChatWallId,
  type DesignId,
} from "./designs";
import { readStored, writeStored } from "./storage";

type Listener = () => void;

let current: DesignId = DEFAULT_DESIGN;
const listeners = new Set<Listener>();
let stopFollowing: (() => void) | null = null;

export function readDesign(): DesignId {
  const stored = readStored(DESIGN_KEY);
  return isDesignId(stored) ? stored : DEFAULT_DESIGN;
}

export function readChatWall(): ChatWallId {
  const stored = readStored(CHAT_WALL_KEY);
  return isChatWallId(stored) ? stored : DEFAULT_CHAT_WALL;
}

export function currentDesign(): DesignId {
  return current;
}

export function applyDesign(id: DesignId): void {
  current = id;
  document.documentElement.setAttribute("data-design", id);
  const option = DESIGNS.find((d) => d.id === id);
  const meta = document.querySelector<HTMLMetaElement>(
    'meta[name="theme-color"]',
  );
  if (option && meta) meta.content = option.themeColor;
  for (const listener of [...listeners]) listener();
}

export function setDesign(id: DesignId): void {
  writeStored(DESIGN_KEY, id);
  applyDesign(id);
}

export function applyChatWall(id: ChatWallId): void {
  document.documentElement.setAttribute("data-wall", id);
}

export function setChatWall(id: ChatWallId): void {
  writeStored(CHAT_WALL_KEY, id);
  applyChatWall(id);
}

export function initDesign(requested?: string): void {
  applyDesign(isDesignId(requested) ? requested : readDesign());
  applyChatWall(readChatWall());
  // Another window of the same origin (the overlay) writes the key; following it keeps
  // both windows in one design. The chat wall only matters where a chat is shown.
  stopFollowing?.();
  const onStorage = (event: StorageEvent) => {
    if (event.key === DESIGN_KEY) applyDesign(readDesign());
  };
  window.addEventListener("storage", onStorage);
  stopFollowing = () => window.removeEventListener("storage", onStorage);
}

export function subscribeDesign(callback: Listener): () => void {
  listeners.add(callback);
  return () => {
    listeners.delete(callback);
  };
}
