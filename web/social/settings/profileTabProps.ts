import type { ApiClient } from "../../core/api/apiClient";
import type { Me } from "../../core/records/users";
import type { MeUpdate } from "../../core/roots/useMainSession";

/** What the profile tab hands to the form it shows: a guest's upgrade or a member's profile. */
export interface ProfileTabProps {
  api: ApiClient;
  me: Me;
  /** Takes a whole account, or a change of it, as the presence writer sends. */
  onMe: (value: MeUpdate) => void;
}
