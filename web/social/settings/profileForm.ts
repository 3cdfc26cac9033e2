import type { Me, ProfilePatch } from "../../core/records/users";

export interface ProfileForm {
  display_name: string;
  handle: string;
  about: string;
}

/** A display name's length, in characters as a person counts them. */
export const MAX_NAME = 32;

export const cleanName = (name: string) => name.trim().replace(/\s+/g, " ");

export const normalHandle = (handle: string) =>
  handle.trim().replace(/^@/, "").toLowerCase();

export function profileForm(me: Me): ProfileForm {
  return {
    display_name: me.display_name,
    handle: me.handle ?? "",
    about: me.about ?? "",
  };
}

/** Only what differs from the stored profile goes to the service. */
export function profileChanges(me: Me, form: ProfileForm): ProfilePatch {
  const patch: ProfilePatch = {};
  const name = cleanName(form.display_name);
  if (name !== me.display_name) patch.display_name = name;
  const handle = normalHandle(form.handle);
  if (handle !== (me.handle ?? "")) patch.handle = handle;
  if (form.about.trim() !== (me.about ?? "").trim()) patch.about = form.about;
  return patch;
}
