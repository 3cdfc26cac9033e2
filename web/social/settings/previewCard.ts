import type { Me } from "../../core/records/users";
import type { ProfileCardData } from "../profile/profileCardData";
import { cleanName, normalHandle, type ProfileForm } from "./profileForm";

/** The user's own card as others would see it with the form's text saved. */
export function previewCard(me: Me, form: ProfileForm): ProfileCardData {
  const status = me.status ?? "online";
  const invisible = status === "invisible";
  return {
    user: {
      ...me,
      display_name: cleanName(form.display_name) || me.display_name,
      handle: normalHandle(form.handle) || me.handle,
    },
    self: true,
    about: form.about.trim(),
    bannerColor: me.banner_color,
    bannerUrl: me.banner_url,
    steam: (me.steam_visibility ?? "all") === "all" ? me.steam : null,
    status: invisible ? "invisible" : status,
    presence: {
      presence: invisible ? "offline" : status,
      presence_since: me.status_since,
      activity: me.activity,
    },
    badge: me.badge ?? null,
    roles: [],
    communityName: null,
    voice: null,
    call: null,
    relation: {
      friendship: "self",
      blocked: false,
      can_dm: false,
      dm_problem: null,
      can_friend: false,
    },
  };
}
