import type { Me } from "../../core/records/users";

export interface PrivacyOption<V extends string> {
  value: V;
  label: string;
}

type Policy<K extends keyof Me> = NonNullable<Me[K]>;

export const DM_POLICIES: readonly PrivacyOption<Policy<"dm_policy">>[] = [
  { value: "everyone", label: "Все, кто знает мой ник" },
  { value: "communities", label: "Друзья и участники общих сообществ" },
  { value: "friends", label: "Только друзья" },
];

export const FRIEND_POLICIES: readonly PrivacyOption<
  Policy<"friend_policy">
>[] = [
  { value: "everyone", label: "Все" },
  { value: "communities", label: "Только участники общих сообществ" },
  { value: "nobody", label: "Никто, заявки шлю только я" },
];

export const STEAM_VISIBILITIES: readonly PrivacyOption<
  Policy<"steam_visibility">
>[] = [
  { value: "all", label: "Всем" },
  { value: "friends", label: "Друзьям" },
  { value: "none", label: "Никому" },
];

/** The stored choices, with the service's defaults for fields it left out. */
export function privacyOf(me: Me) {
  return {
    dm_policy: me.dm_policy ?? "communities",
    friend_policy: me.friend_policy ?? "everyone",
    steam_visibility: me.steam_visibility ?? "all",
  };
}

/** The first letter, stars and the domain: enough to recognise one's own address. */
export function maskEmail(email: string): string {
  const at = email.lastIndexOf("@");
  if (at <= 0) return email;
  return `${email[0]}***@${email.slice(at + 1)}`;
}
