import { useState } from "react";
import { Icon } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { signInWithSteam } from "../../core/login/signInWithSteam";
import type { Me } from "../../core/records/users";
import { failureText } from "./useSaveAction";

/**
 * Links Steam by going through Steam's sign-in as the signed-in user: the service ties the
 * Steam account to this one, and the account is read again to show it.
 */
export function LinkSteamButton({
  api,
  onMe,
  onFailure,
}: {
  api: ApiClient;
  onMe: (me: Me) => void;
  onFailure: (text: string) => void;
}) {
  const [waiting, setWaiting] = useState(false);
  const link = async () => {
    setWaiting(true);
    try {
      await signInWithSteam(api);
      onMe(await api.me());
    } catch (error) {
      onFailure(failureText(error));
    } finally {
      setWaiting(false);
    }
  };
  return (
    <button
      type="button"
      className="button button-with-icon steam-link"
      disabled={waiting}
      onClick={() => void link()}
    >
      <Icon name="gamepad" size={16} />
      {waiting ? "Ждём подтверждения в Steam…" : "Привязать Steam"}
    </button>
  );
}
