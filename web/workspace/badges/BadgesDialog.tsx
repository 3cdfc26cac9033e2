import { useState } from "react";
import {
  BadgeMark,
  ConfirmDialog,
  Dialog,
  Icon,
  plural,
  toast,
} from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { Badge } from "../../core/records/users";
import { failureText } from "../failureText";
import { BadgeForm } from "./BadgeForm";
import "./badges.css";

interface BadgesDialogProps {
  api: ApiClient;
  communityId: string;
  badges: readonly Badge[];
  onChange: (list: Badge[]) => void;
  onClose: () => void;
}

function holdersText(badge: Badge): string {
  const n = badge.holders?.length ?? 0;
  const what = badge.description || "Без описания";
  return n > 0
    ? `${what} · у ${n} ${plural(n, ["человека", "человек", "человек"])}`
    : `${what} · ещё ни у кого`;
}

/** The community's badges: the list with deletion, and the form for a new one. */
export function BadgesDialog({
  api,
  communityId,
  badges,
  onChange,
  onClose,
}: BadgesDialogProps) {
  const [deleting, setDeleting] = useState<Badge | null>(null);
  const remove = async (badge: Badge) => {
    try {
      await api.deleteBadge(communityId, badge.id);
      onChange(badges.filter((b) => b.id !== badge.id));
    } catch (error) {
      toast(failureText(error, "Не получилось удалить"), { kind: "error" });
    }
  };

  return (
    <Dialog title="Бейджи сообщества" onClose={onClose}>
      {badges.length === 0 ? (
        <p className="hint">
          Пока ни одного. Придумайте свой: «Снайпер недели», «Капитан», «Душа
          компании».
        </p>
      ) : (
        <ul className="badge-list">
          {badges.map((badge) => (
            <li key={badge.id} className="badge-row">
              <BadgeMark badge={badge} size={28} tip={false} />
              <span className="badge-row-text">
                <strong>{badge.name}</strong>
                <span className="hint">{holdersText(badge)}</span>
              </span>
              <button
                type="button"
                className="icon-button icon-button-ghost"
                aria-label={`Удалить бейдж «${badge.name}»`}
                data-tip="Удалить"
                onClick={() => setDeleting(badge)}
              >
                <Icon name="trash" size={16} />
              </button>
            </li>
          ))}
        </ul>
      )}
      <BadgeForm
        api={api}
        communityId={communityId}
        onCreated={(badge) => onChange([...badges, badge])}
      />
      {deleting && (
        <ConfirmDialog
          title={`Удалить «${deleting.name}»?`}
          confirmLabel="Удалить"
          danger
          onCancel={() => setDeleting(null)}
          onConfirm={() => {
            setDeleting(null);
            void remove(deleting);
          }}
        >
          <p>Бейдж пропадёт у всех, кому его выдали.</p>
        </ConfirmDialog>
      )}
    </Dialog>
  );
}
