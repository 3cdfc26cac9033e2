import type { ApiClient } from "../../core/api/apiClient";
import type { Me } from "../../core/records/users";
import { LinkSteamButton } from "./LinkSteamButton";
import { SteamLinkSection } from "./SteamLinkSection";
import type { SaveRun } from "./useSaveAction";

/** The Steam row of the profile and guest tabs: the linked account, or a way to link one. */
export function SteamAccount({
  api,
  me,
  onMe,
  busy,
  run,
  onFailure,
}: {
  api: ApiClient;
  me: Me;
  onMe: (me: Me) => void;
  busy: boolean;
  run: SaveRun;
  onFailure: (text: string) => void;
}) {
  return (
    <section className="settings-section">
      <h4>Steam</h4>
      {me.steam ? (
        <SteamLinkSection
          api={api}
          me={me}
          steam={me.steam}
          busy={busy}
          run={run}
        />
      ) : (
        <LinkSteamButton api={api} onMe={onMe} onFailure={onFailure} />
      )}
    </section>
  );
}
