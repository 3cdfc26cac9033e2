import { useState } from "react";
import { ConfirmDialog, Icon, toast } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { openSteamProfile } from "../../core/bridge";
import type { Me, SteamLink } from "../../core/records/users";
import type { SaveRun } from "./useSaveAction";

const NAME_MAX = 32;

const cut = (name: string) => [...name].slice(0, NAME_MAX).join("");

/** The linked Steam account: what can be taken from it, and letting it go. */
export function SteamLinkSection({
  api,
  me,
  steam,
  busy,
  run,
}: {
  api: ApiClient;
  me: Me;
  steam: SteamLink;
  busy: boolean;
  run: SaveRun;
}) {
  const [asking, setAsking] = useState(false);
  const steamName = steam.name === null ? null : cut(steam.name);
  const openProfile = () =>
    openSteamProfile(steam.steam_id).catch(() =>
      toast("Не получилось открыть профиль Steam", { kind: "error" }),
    );
  return (
    <div className="steam-card">
      <div className="steam-card-head">
        {steam.avatar_url ? (
          <img
            className="steam-avatar"
            src={steam.avatar_url}
            alt=""
            width={40}
            height={40}
          />
        ) : (
          <Icon name="gamepad" size={40} />
        )}
        <span className="steam-card-text">
          <b>{steam.name ?? "Steam"}</b>
          <span className="settings-hint">
            Steam привязан · можно входить через Steam
          </span>
        </span>
        <button
          type="button"
          className="link-button"
          onClick={() => void openProfile()}
        >
          Профиль
        </button>
      </div>
      <div className="steam-card-actions">
        {steamName !== null && steamName !== me.display_name && (
          <button
            type="button"
            className="button"
            disabled={busy}
            onClick={() =>
              void run(() => api.fromSteam({ name: true }), "Ник взят из Steam")
            }
          >
            Взять ник «{steamName}»
          </button>
        )}
        {steam.avatar_url !== null && steam.avatar_url !== me.avatar_url && (
          <button
            type="button"
            className="button"
            disabled={busy}
            onClick={() =>
              void run(
                () => api.fromSteam({ avatar: true }),
                "Аватар взят из Steam",
              )
            }
          >
            Взять аватар из Steam
          </button>
        )}
        {me.email ? (
          <button
            type="button"
            className="link-button"
            disabled={busy}
            onClick={() => setAsking(true)}
          >
            Отвязать Steam
          </button>
        ) : (
          <p className="settings-hint">
            Отвязать Steam можно, когда привязан email: иначе войти будет нечем.
          </p>
        )}
      </div>
      {asking && me.email && (
        <ConfirmDialog
          title="Отвязать Steam?"
          confirmLabel="Отвязать"
          danger
          onCancel={() => setAsking(false)}
          onConfirm={() => {
            setAsking(false);
            void run(() => api.unlinkSteam(), "Steam отвязан");
          }}
        >
          Входить через Steam больше не получится, только по email{" "}
          <b>{me.email}</b>. Ник и аватар останутся.
        </ConfirmDialog>
      )}
    </div>
  );
}
