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

export function voiceHeadLabel(
  channel: Channel,
  own: boolean,
  listened: boolean,
): string {
  if (own) return `${channel.name}: вы здесь`;
  if (channel.command)
    return `${channel.name}: ${listened ? "перестать слушать" : "слушать"}`;
  return `Войти в ${channel.name}`;
}

/** What an empty voice card says. */
export function emptyCardHint(channel: Channel, listened: boolean): string {
  if (hasNoAccess(channel)) return "Заходят только роли с доступом";
  if (channel.command)
    return listened
      ? "Пока никого, вы слушаете"
      : "Дважды щёлкните, чтобы слушать поверх своего канала";
  return "Пусто. Дважды щёлкните, чтобы войти";
}

export const voiceRefusal = (channel: Channel) =>
  `В «${channel.name}» заходят только роли, которым открыт доступ`;
export const textRefusal = (channel: Channel) =>
  `#${channel.name} читают только роли, которым открыт доступ`;
