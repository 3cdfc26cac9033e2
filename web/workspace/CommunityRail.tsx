import type { CSSProperties } from "react";
import { CountBadge, Icon, initials } from "../kit";
import type { RealtimeState } from "../core/realtime";
import { railItems } from "./railItems";

export interface RailHome {
  active: boolean;
  attention: number;
}

interface CommunityRailProps {
  ws: Pick<RealtimeState, "communities" | "selectedId">;
  onAdd: () => void;
  /** Absent for guests, who have no home area. */
  home: RailHome | null;
  onHome: () => void;
  onCommunity: (id: string) => void;
  onFeedback?: () => void;
}

const BRAND_ICON = "/brand/pelk-icon.svg";

const homeLabel = (attention: number) =>
  attention > 0
    ? `Друзья и личные сообщения, новых: ${attention}`
    : "Друзья и личные сообщения";

export function CommunityRail({
  ws,
  onAdd,
  home,
  onHome,
  onCommunity,
  onFeedback,
}: CommunityRailProps) {
  const items = railItems(
    ws.communities ?? [],
    ws.selectedId,
    home?.active ?? false,
  );
  const at = items.findIndex((i) => i.active);

  return (
    <nav className={home ? "rail" : "rail is-guest"} aria-label="Сообщества">
      {/* The marker's place follows from the active item's index by a style rule: reading the
          item's place here would force the page's style and layout inside every commit that
          moves it, the workspace's first one included. With none active it waits above. */}
      <span
        className={at < 0 ? "rail-mark" : "rail-mark is-placed"}
        style={at < 0 ? undefined : ({ "--rail-at": at } as CSSProperties)}
        aria-hidden="true"
      />
      {home ? (
        <button
          type="button"
          className={
            home.active
              ? "rail-item rail-home is-active"
              : "rail-item rail-home"
          }
          data-tip="Друзья и личные сообщения"
          aria-label={homeLabel(home.attention)}
          onClick={onHome}
        >
          <img src={BRAND_ICON} width={40} height={40} alt="" />
          {!home.active && (
            <CountBadge count={home.attention} className="rail-badge" />
          )}
        </button>
      ) : (
        <img
          className="rail-logo"
          src={BRAND_ICON}
          width={40}
          height={40}
          alt="pelk"
        />
      )}
      <span className="rail-divider" aria-hidden="true" />
      <div className="rail-list">
        {items.map((item) => (
          <button
            key={item.id}
            type="button"
            className={
              "rail-item" +
              (item.active ? " is-active" : "") +
              (item.unread ? " is-unread" : "")
            }
            data-tip={item.name}
            aria-label={item.label}
            aria-current={item.active ? "true" : undefined}
            onClick={() => onCommunity(item.id)}
          >
            <span className="rail-initials" aria-hidden="true">
              {initials(item.name)}
            </span>
            <CountBadge
              count={item.mentions}
              className="rail-badge"
              label="упоминаний"
            />
          </button>
        ))}
        <button
          type="button"
          className="rail-item rail-add"
          data-tip="Создать или вступить"
          aria-label="Создать или вступить"
          onClick={onAdd}
        >
          <Icon name="plus" size={20} />
        </button>
      </div>
      {onFeedback && (
        <div className="rail-beta">
          <button
            type="button"
            className="rail-item rail-feedback"
            data-tip="Сообщить о проблеме · Ctrl+Shift+B"
            aria-label="Сообщить о проблеме"
            onClick={onFeedback}
          >
            <Icon name="bug" size={18} />
          </button>
          <span className="rail-chip">Бета</span>
        </div>
      )}
    </nav>
  );
}
