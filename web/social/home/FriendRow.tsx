import type { ReactNode } from "react";
import { memberPresence, statusLabel, statusLine } from "../../kit";
import type { FriendEntry } from "../../core/records/social";
import { UserAvatar } from "../../chat/UserAvatar";

interface FriendRowProps {
  entry: FriendEntry;
  /** The second line; the person's status when absent. */
  line?: string;
  children: ReactNode;
}

export function FriendRow({ entry, line, children }: FriendRowProps) {
  const { user } = entry;
  const now = new Date();
  const status = memberPresence(entry);
  const label = statusLabel(status, entry, now);
  return (
    <li className="friend-row">
      <UserAvatar user={user} status={status} statusTip={label} />
      <span className="friend-text">
        <span className="friend-name">
          {user.display_name}
          {user.handle && (
            <span className="friend-handle">{`@${user.handle}`}</span>
          )}
        </span>
        <span className="friend-line">
          {line || statusLine(status, entry, now) || label}
        </span>
      </span>
      <span className="friend-actions">{children}</span>
    </li>
  );
}
