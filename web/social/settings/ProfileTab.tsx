import type { ApiClient } from "../../core/api/apiClient";
import type { Me } from "../../core/records/users";
import { GuestUpgrade } from "./GuestUpgrade";
import { ProfileSettings } from "./ProfileSettings";

export interface ProfileTabProps {
  api: ApiClient;
  me: Me;
  onMe: (me: Me) => void;
}

export function ProfileTab(props: ProfileTabProps) {
  return props.me.is_guest ? (
    <GuestUpgrade {...props} />
  ) : (
    <ProfileSettings {...props} />
  );
}
