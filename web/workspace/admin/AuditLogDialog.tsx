import { useCallback, useEffect, useState } from "react";
import { Dialog, Icon, Spinner } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { CommunityDetail } from "../../core/records/communities";
import type { AuditEntry } from "../../core/records/workspace";
import { failureText } from "../failureText";
import { auditEntryText } from "./auditEntryText";
import { auditTimeText } from "./auditTimeText";

interface AuditLogDialogProps {
  api: ApiClient;
  detail: Pick<CommunityDetail, "community" | "channels" | "members">;
  onClose: () => void;
}

export const AUDIT_PAGE_SIZE = 50;

interface Log {
  entries: AuditEntry[] | null;
  more: boolean;
  loading: boolean;
  error: string | null;
}

export function AuditLogDialog({ api, detail, onClose }: AuditLogDialogProps) {
  const communityId = detail.community.id;
  const [log, setLog] = useState<Log>({
    entries: null,
    more: false,
    loading: true,
    error: null,
  });

  const load = useCallback(
    async (before?: string) => {
      setLog((now) => ({ ...now, loading: true, error: null }));
      try {
        const page = await api.auditLog(communityId, before);
        setLog((now) => ({
          entries: before ? [...(now.entries ?? []), ...page] : page,
          more: page.length === AUDIT_PAGE_SIZE,
          loading: false,
          error: null,
        }));
      } catch (error) {
        const text = failureText(error, "Не получилось загрузить журнал");
        setLog((now) => ({ ...now, loading: false, error: text }));
      }
    },
    [api, communityId],
  );

  useEffect(() => {
    void load();
  }, [load]);

  const { entries } = log;
  const now = new Date();
  return (
    <Dialog title="Журнал действий" size="l" onClose={onClose}>
      <div className="dialog-body admin-list audit-log">
        {entries === null &&
          (log.error ? (
            <p className="error" role="alert">
              {log.error}
            </p>
          ) : (
            <Spinner label="Загружаем" />
          ))}
        {entries?.length === 0 && (
          <p className="hint">
            Пока пусто. Здесь будет видно, кто кого убрал, кому какую роль дал,
            что переименовал.
          </p>
        )}
        {entries && entries.length > 0 && (
          <ul className="admin-rows" aria-label="Журнал действий">
            {entries.map((entry) => {
              const line = auditEntryText(entry, detail);
              const at = new Date(entry.created_at);
              return (
                <li key={entry.id} className="admin-row audit-row">
                  <Icon name={line.icon} size={16} />
                  <span className="admin-row-text">{line.text}</span>
                  <time className="hint" dateTime={entry.created_at}>
                    {auditTimeText(at, now)}
                  </time>
                </li>
              );
            })}
          </ul>
        )}
        {entries !== null && log.error && (
          <p className="error" role="alert">
            {log.error}
          </p>
        )}
        {entries !== null && log.more && (
          <button
            type="button"
            className="button button-small audit-more"
            disabled={log.loading}
            onClick={() => void load(entries[entries.length - 1]?.id)}
          >
            {log.loading ? "Загружаем…" : "Показать ещё"}
          </button>
        )}
      </div>
    </Dialog>
  );
}
