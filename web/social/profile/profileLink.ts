import { buildWebLink } from "../../core/links/appLink";
import { copyToClipboard } from "../../core/results";

/** The web address of a profile, as people paste it into a browser or the add-friend box. */
export const profileLink = (base: string, handle: string) =>
  buildWebLink(base, { kind: "user", handle });

export const copyProfileLink = (base: string, handle: string) =>
  copyToClipboard(profileLink(base, handle), "Ссылка на профиль скопирована");
