import { requestUpdateInstall } from "../../core/updates/updateNotices";
import { useShellVersion } from "./useShellVersion";
import { useUpdateCheck } from "./useUpdateCheck";

/** The version line and, for a self-updating desktop copy, the check for a newer one. */
export function UpdateCheckRow({
  apiBase,
  onClose,
}: {
  apiBase: string;
  onClose: () => void;
}) {
  const { version, channel } = useShellVersion();
  const { check, run } = useUpdateCheck(apiBase);
  if (channel === "web")
    return <p>Веб-версия, обновляется сама при перезагрузке страницы</p>;
  return (
    <>
      <p>pelk {version ?? "…"}</p>
      {channel === "store" && (
        <p className="settings-hint">
          Установлено из Microsoft Store, обновления приходят через него.
        </p>
      )}
      {channel === "self" && check.state !== "found" && (
        <button
          type="button"
          className="button"
          disabled={check.state === "checking"}
          onClick={run}
        >
          {check.state === "checking" ? "Проверяем…" : "Проверить обновления"}
        </button>
      )}
      {check.state === "latest" && <p>Стоит последняя версия.</p>}
      {check.state === "error" && (
        <p className="error">
          Не получилось проверить: нет связи с сервером обновлений.
        </p>
      )}
      {check.state === "found" && (
        <div className="settings-row">
          <span>
            Доступна версия <b>{check.info.version}</b>
          </span>
          <button
            type="button"
            className="button button-primary"
            onClick={() => {
              requestUpdateInstall(check.info);
              onClose();
            }}
          >
            Обновить
          </button>
        </div>
      )}
    </>
  );
}
