import type { ApiClient } from "../../core/api/apiClient";
import type { Me } from "../../core/records/users";
import type { MeUpdate } from "../../core/roots/useMainSession";
import { GuestUpgrade } from "./GuestUpgrade";
import { ProfileSettings } from "./ProfileSettings";

export interface ProfileTabProps {
  api: ApiClient;
  me: Me;
  /** Takes a whole account, or a change of it, as the presence writer sends. */
  onMe: (value: MeUpdate) => void;
}

export function ProfileTab(props: ProfileTabProps) {
  return props.me.is_guest ? (
    <GuestUpgrade {...props} />
  ) : (
    <ProfileSettings {...props} />
  );
}
