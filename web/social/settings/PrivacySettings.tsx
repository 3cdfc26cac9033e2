import type { ApiClient } from "../../core/api/apiClient";
import type { Me, ProfilePatch } from "../../core/records/users";
import type { SocialView } from "../socialTypes";
import { BlockedList } from "./BlockedList";
import { EmailSection } from "./EmailSection";
import { PrivacyChoice } from "./PrivacyChoice";
import {
  DM_POLICIES,
  FRIEND_POLICIES,
  privacyOf,
  STEAM_VISIBILITIES,
} from "./privacyOptions";
import { toast } from "../../kit";
import { failureText } from "./useSaveAction";

const DM_TIP =
  "Кто не в друзьях, пишет запросом: он попадает в «Запросы», без уведомлений, а ответить можно, когда примете. Ссылки не от друзей всегда открываются с предупреждением, это не отключить. «Не беспокоить» личку не закрывает: сообщения приходят без звука и всплывашек.";
const STEAM_TIP =
  "«Никому» прячет и ссылку, и ник в Steam. Вход через Steam продолжит работать.";

interface PrivacySettingsProps {
  api: ApiClient;
  me: Me;
  onMe: (me: Me) => void;
  social: Pick<SocialView, "blocked">;
  onUnblock: (userId: string) => void;
  onProfile: () => void;
}

/** Who may reach the user, who sees the linked Steam account, the e-mail and the block list. */
export function PrivacySettings({
  api,
  me,
  onMe,
  social,
  onUnblock,
  onProfile,
}: PrivacySettingsProps) {
  const privacy = privacyOf(me);
  const save = (patch: ProfilePatch) =>
    api
      .updateProfile(patch)
      .then(onMe, (error: unknown) =>
        toast(failureText(error, "Не получилось сохранить"), { kind: "error" }),
      );
  return (
    <div className="settings-stack">
      <PrivacyChoice
        name="dm_policy"
        legend="Кто может писать в личку"
        value={privacy.dm_policy}
        options={DM_POLICIES}
        onChange={(dm_policy) => save({ dm_policy })}
        tip={DM_TIP}
      />
      <PrivacyChoice
        name="friend_policy"
        legend="Кто может звать в друзья"
        value={privacy.friend_policy}
        options={FRIEND_POLICIES}
        onChange={(friend_policy) => save({ friend_policy })}
      />
      {me.steam ? (
        <PrivacyChoice
          name="steam_visibility"
          legend="Кому видно Steam в карточке"
          value={privacy.steam_visibility}
          options={STEAM_VISIBILITIES}
          onChange={(steam_visibility) => save({ steam_visibility })}
          tip={STEAM_TIP}
        />
      ) : (
        <section className="settings-section">
          <h4>Кому видно Steam в карточке</h4>
          <div className="settings-row">
            <span className="settings-hint">Steam не привязан</span>
            <button type="button" className="button" onClick={onProfile}>
              Привязать в профиле
            </button>
          </div>
        </section>
      )}
      <EmailSection api={api} me={me} onMe={onMe} />
      <BlockedList blocked={social.blocked ?? []} onUnblock={onUnblock} />
    </div>
  );
}
