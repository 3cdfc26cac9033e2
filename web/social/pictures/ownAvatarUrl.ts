import { avatarUrl } from "../../kit";
import type { Me } from "../../core/records/users";

/** The picture the user's avatar shows: the uploaded one, else the ready-made one. */
export const ownAvatarUrl = (me: Me) =>
  avatarUrl(me.id, me.avatar_url, me.is_guest, me.pelkin);
