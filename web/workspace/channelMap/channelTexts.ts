import type { Channel } from "../../core/records/communities";

export const hasNoAccess = (channel: Channel) => channel.my_access === "view";

/** The tip of the lock mark of a channel with access rules. */
export function lockText(channel: Channel): string {
  const access = channel.my_access;
  if (channel.kind === "voice") {
    if (access === "view") return "Доступ по ролям: вам только видно";
    if (access === "listen") return "Доступ по ролям: вам только слушать";
  } else {
    if (access === "view") return "Доступ по ролям: читать вам нельзя";
    if (access === "listen") return "Доступ по ролям: вам только читать";
  }
  return "Доступ по ролям: открыт не всем";
}

/**
 * Whether a command channel can be listened to from here: only with the side voice, so
 * without it the card promises nothing that a click would not do.
 */
export type Listening = "on" | "off" | "unavailable";

export function voiceHeadLabel(
  channel: Channel,
  own: boolean,
  listening: Listening,
): string {
  if (own) return `${channel.name}: вы здесь`;
  if (channel.command)
    return {
      on: `${channel.name}: перестать слушать`,
      off: `${channel.name}: слушать`,
      unavailable: `${channel.name}: командирский`,
    }[listening];
  return `Войти в ${channel.name}`;
}

/** What an empty voice card says. */
export function emptyCardHint(channel: Channel, listening: Listening): string {
  if (hasNoAccess(channel)) return "Заходят только роли с доступом";
  if (channel.command)
    return {
      on: "Пока никого, вы слушаете",
      off: "Дважды щёлкните, чтобы слушать поверх своего канала",
      unavailable: "Пока никого",
    }[listening];
  return "Пусто. Дважды щёлкните, чтобы войти";
}

export const voiceRefusal = (channel: Channel) =>
  `В «${channel.name}» заходят только роли, которым открыт доступ`;
export const textRefusal = (channel: Channel) =>
  `#${channel.name} читают только роли, которым открыт доступ`;
