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
}

export function MemberRow({
  member,
  me,
  status,
  communityId,
  menu,
  onOpenProfile,
  onContextMenu,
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

  return (
    <li
      className={classes.join(" ")}
      onContextMenu={menu ? (event) => onContextMenu(event, member) : undefined}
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
