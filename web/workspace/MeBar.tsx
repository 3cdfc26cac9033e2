import {
  Avatar,
  BadgeMark,
  Icon,
  STATUS_LABELS,
  effectiveStatus,
  featuredBadge,
} from "../kit";
import type { Member } from "../core/records/communities";
import type { Me } from "../core/records/users";

interface MeBarProps {
  me: Me;
  myMember: Member | null;
  /** The community on screen: its own badges show only there. */
  communityId: string | null;
  onProfile: (anchor: DOMRect) => void;
  onSettings: () => void;
}

/** Who is signed in, at the foot of the sidebar. */
export function MeBar({
  me,
  myMember,
  communityId,
  onProfile,
  onSettings,
}: MeBarProps) {
  const status = effectiveStatus(me, myMember?.presence);
  const statusText = STATUS_LABELS[status];
  const activity = me.activity?.text;
  const badge = featuredBadge(me, communityId);
  return (
    <footer className="me-bar">
      <button
        type="button"
        className="me-profile"
        aria-label={`Статус и профиль: ${me.display_name}, ${statusText.toLowerCase()}`}
        data-tip={
          me.is_guest ? "Профиль: имя, аватар, вход" : "Статус и профиль"
        }
        onClick={(event) =>
          onProfile(event.currentTarget.getBoundingClientRect())
        }
      >
        <Avatar
          id={me.id}
          name={me.display_name}
          url={me.avatar_url}
          pelkin={me.pelkin}
          guest={me.is_guest}
          status={me.is_guest ? null : status}
        />
        <span className="me-text">
          <span className="me-name">
            {me.display_name}
            {me.is_guest && <span className="hint"> · гость</span>}
          </span>
          {!me.is_guest && (
            <span className="me-status">{activity || statusText}</span>
          )}
        </span>
        {badge && <BadgeMark badge={badge} size={15} />}
      </button>
      <button
        type="button"
        className="icon-button icon-button-ghost"
        aria-label="Настройки"
        data-tip="Настройки"
        onClick={onSettings}
      >
        <Icon name="gear" size={18} />
      </button>
      {me.is_guest && (
        <button
          type="button"
          className="link-button"
          onClick={(event) =>
            onProfile(event.currentTarget.getBoundingClientRect())
          }
        >
          Завести аккаунт
        </button>
      )}
    </footer>
  );
}
