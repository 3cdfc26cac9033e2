import { useEffect, useState } from "react";
import { Avatar, Dialog, Spinner, toast } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { CommunityDetail } from "../../core/records/communities";
import type { BanEntry } from "../../core/records/workspace";
import { failureText } from "../failureText";
import { untilDateText } from "../untilDateText";

interface BansDialogProps {
  api: ApiClient;
  detail: Pick<CommunityDetail, "community" | "members">;
  onClose: () => void;
}

type Loaded = { bans: BanEntry[] } | { error: string } | null;

/** "до 16 декабря, 09:05 · забанил Алиса · «флуд»". */
function banHint(ban: BanEntry, detail: BansDialogProps["detail"]) {
  const by = detail.members?.find((m) => m.user.id === ban.by_id);
  return [
    ban.until ? untilDateText(new Date(ban.until)) : "навсегда",
    by ? ` · забанил ${by.user.display_name}` : "",
    ban.reason ? ` · «${ban.reason}»` : "",
  ].join("");
}

export function BansDialog({ api, detail, onClose }: BansDialogProps) {
  const communityId = detail.community.id;
  const [loaded, setLoaded] = useState<Loaded>(null);

  useEffect(() => {
    let live = true;
    api.bans(communityId).then(
      (bans) => live && setLoaded({ bans }),
      (error) =>
        live &&
        setLoaded({
          error: failureText(error, "Не получилось загрузить баны"),
        }),
    );
    return () => {
      live = false;
    };
  }, [api, communityId]);

  const unban = async (ban: BanEntry) => {
    try {
      await api.unban(communityId, ban.user.id);
      setLoaded((now) =>
        now && "bans" in now
          ? { bans: now.bans.filter((b) => b.user.id !== ban.user.id) }
          : now,
      );
      toast(
        `${ban.user.display_name} разбанен, вернуться можно по приглашению`,
        { kind: "success" },
      );
    } catch (error) {
      toast(failureText(error, "Не получилось разбанить"), { kind: "error" });
    }
  };

  return (
    <Dialog title="Баны" onClose={onClose}>
      <div className="dialog-body admin-list">
        {loaded === null && <Spinner label="Загружаем" />}
        {loaded && "error" in loaded && (
          <p className="error" role="alert">
            {loaded.error}
          </p>
        )}
        {loaded && "bans" in loaded && loaded.bans.length === 0 && (
          <p className="hint">
            Забаненных нет. Забанить можно из меню участника.
          </p>
        )}
        {loaded && "bans" in loaded && loaded.bans.length > 0 && (
          <ul className="admin-rows" aria-label="Забаненные">
            {loaded.bans.map((ban) => (
              <li key={ban.user.id} className="admin-row">
                <Avatar
                  id={ban.user.id}
                  name={ban.user.display_name}
                  url={ban.user.avatar_url}
                  pelkin={ban.user.pelkin}
                  guest={ban.user.is_guest}
                />
                <div className="admin-row-text">
                  <span className="admin-row-name">
                    {ban.user.display_name}
                  </span>
                  <span className="hint">{banHint(ban, detail)}</span>
                </div>
                <button
                  type="button"
                  className="button button-small"
                  onClick={() => void unban(ban)}
                >
                  Разбанить
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
    </Dialog>
  );
}
