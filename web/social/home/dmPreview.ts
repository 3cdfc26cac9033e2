import type { DmChat } from "../../core/records/social";

export interface DmPreview {
  text: string;
  typing: boolean;
}

/** The second line of a chat in the list: what happened there last, in one line. */
export function dmPreview(
  chat: Pick<DmChat, "last_message">,
  meId: string,
  blocked: boolean,
  typing: boolean,
): DmPreview {
  if (blocked) return { text: "Заблокирован", typing: false };
  if (typing) return { text: "печатает…", typing: true };
  const last = chat.last_message;
  if (!last) return { text: "Ещё не переписывались", typing: false };
  const body = last.body.replace(/\s+/g, " ").trim();
  return {
    text: last.author.id === meId ? `Вы: ${body}` : body,
    typing: false,
  };
}
