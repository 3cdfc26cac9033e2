import type { MouseEvent } from "react";
import {
  BadgeMark,
  Icon,
  MenuButton,
  featuredBadge,
  statusLabel,
  statusLine,
  type MenuItem,
  type Status,
} from "../kit";
import { timeoutUntil } from "../core/permissions";
import type { Member } from "../core/records/communities";
import type { Me } from "../core/records/users";
import { UserAvatar } from "../chat/UserAvatar";
import type { PeopleSelection } from "./people/peopleSelection";
import { applySelectionClick } from "./people/selectionRules";
import { untilDateText } from "./untilDateText";

interface MemberRowProps {
  member: Member;
  me: Me;
  status: Status;
  communityId: string;
  /** Present on rows the user can act on. */
  menu: MenuItem[] | null;
  onOpenProfile?: (userId: string, rect: DOMRect) => void;
  onContextMenu: (event: MouseEvent, member: Member) => void;
  selection?: PeopleSelection;
  /** Every listed member but the user, in list order: the span of Shift ranges. */
  orderedIds?: readonly string[];
}

export function MemberRow({
  member,
  me,
  status,
  communityId,
  menu,
  onOpenProfile,
  onContextMenu,
  selection,
  orderedIds = [],
}: MemberRowProps) {
  const { user } = member;
  const isMe = user.id === me.id;
  const now = new Date();
  // The own row reads the account's own activity: the member copy may lag behind.
  const record = isMe ? { ...member, activity: me.activity } : member;
  const label = statusLabel(status, record, now);
  const line = statusLine(status, record, now);
  const badge = featuredBadge(user, communityId);
  const until = timeoutUntil(member, now.getTime());

  const classes = ["member-item"];
  if (status !== "offline") classes.push("is-online");
  if (isMe) classes.push("is-me");
  if (menu) classes.push("is-manageable");
  const selected = selection?.ids.has(user.id) ?? false;
  if (selected) classes.push("is-selected");
  if (selection?.dragIds.has(user.id)) classes.push("is-drag-source");
  // Rows the user can act on, and the user's own, carry people onto channels.
  const drag =
    selection && (menu || isMe) ? selection.dragProps(user.id) : null;

  return (
    <li
      className={classes.join(" ")}
      onContextMenu={menu ? (event) => onContextMenu(event, member) : undefined}
      onClickCapture={(event) => {
        if (!selection || (event.target as Element).closest(".member-menu"))
          return;
        // The user never selects themselves, even on a row with a menu.
        if (
          menu &&
          !isMe &&
          applySelectionClick(event, selection, user.id, orderedIds)
        ) {
          event.stopPropagation();
          return;
        }
        if (selection.ids.size > 0) selection.clear();
      }}
      {...drag}
    >
      <button
        type="button"
        className="member-open"
        aria-haspopup="dialog"
        onClick={(event) => {
          if (event.ctrlKey || event.metaKey || event.shiftKey) return;
          event.stopPropagation();
          onOpenProfile?.(user.id, event.currentTarget.getBoundingClientRect());
        }}
      >
        <UserAvatar user={user} status={status} statusTip={label} />
        <span className="member-text">
          <span className="member-name">
            {user.display_name}
            <span className="visually-hidden">
              {isMe && " (вы)"}
              {selected && " (выбран)"}
              {`, ${label.toLowerCase()}`}
            </span>
          </span>
          {line && <span className="member-status">{line}</span>}
        </span>
      </button>
      {badge && <BadgeMark badge={badge} size={15} />}
      {until && (
        <span
          className="member-timeout"
          data-tip={`Тайм-аут ${untilDateText(until)}: только слушает и читает`}
        >
          <Icon name="clock" size={14} />
        </span>
      )}
      {menu && (
        <MenuButton
          items={menu}
          label={`Действия: ${user.display_name}`}
          className="member-menu"
        />
      )}
    </li>
  );
}
