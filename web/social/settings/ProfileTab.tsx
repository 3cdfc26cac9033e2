import { GuestUpgrade } from "./GuestUpgrade";
import { ProfileSettings } from "./ProfileSettings";
import type { ProfileTabProps } from "./profileTabProps";

export function ProfileTab(props: ProfileTabProps) {
  return props.me.is_guest ? (
    <GuestUpgrade {...props} />
  ) : (
    <ProfileSettings {...props} />
  );
}
