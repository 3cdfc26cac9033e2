import { ownValue } from "../tables/ownValue";

/** The ready-made pictures, in the order the hash and the picker use. */
export const PELKIN_AVATARS = [
  "classic",
  "butter",
  "berry",
  "chocolate",
  "minimalist",
  "hazelnut",
  "fruity",
  "chicken",
  "berry-cream",
  "mango",
  "brownie",
] as const;

export type PelkinId = (typeof PELKIN_AVATARS)[number];

export const PELKIN_LABELS: Readonly<Record<PelkinId, string>> = {
  classic: "Классика",
  butter: "Масло",
  berry: "Ягоды",
  chocolate: "Шоколад",
  minimalist: "Минимализм",
  hazelnut: "Фундук",
  fruity: "Фрукты",
  chicken: "С курицей",
  "berry-cream": "Ягоды со сливками",
  mango: "Манго",
  brownie: "Брауни",
};

export const GUEST_AVATAR = "/avatars/guest.svg";
export const BRAND_ICON = "/brand/pelk-icon.svg";
/** The service's own account, which speaks for the product. */
export const SYSTEM_USER_ID = "00000000-0000-4000-8000-000000000001";

export function isPelkinId(value: unknown): value is PelkinId {
  return ownValue(PELKIN_LABELS, value) !== undefined;
}

export function pelkinUrl(id: PelkinId): string {
  return `/avatars/${id}.webp`;
}

// FNV-1a over UTF-16 code units. Math.imul keeps the product in 32 bits exactly, so
// every screen and device picks the same picture for the same person.
export function fnv1a32(text: string): number {
  let hash = 2166136261;
  for (let i = 0; i < text.length; i++) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 16777619);
  }
  return hash >>> 0;
}

export function defaultAvatarUrl(key: string, guest = false): string {
  if (guest) return GUEST_AVATAR;
  return pelkinUrl(PELKIN_AVATARS[fnv1a32(key) % PELKIN_AVATARS.length]!);
}

export function avatarUrl(
  id: string,
  url?: string | null,
  guest = false,
  pelkin?: string | null,
): string {
  if (id === SYSTEM_USER_ID) return BRAND_ICON;
  if (url) return url;
  if (!guest && isPelkinId(pelkin)) return pelkinUrl(pelkin);
  return defaultAvatarUrl(id, guest);
}
