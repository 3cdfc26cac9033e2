import { cx } from "../controls/classes";
import { safeUrl } from "../links/safeUrl";
import { avatarUrl } from "./avatarUrl";
import { knownStatus, type Status } from "./statuses";
import { StatusDot } from "./StatusDot";

interface AvatarProps {
  id?: string | null;
  name: string;
  url?: string | null;
  guest?: boolean;
  speaking?: boolean;
  pelkin?: string | null;
  status?: Status | null;
  statusTip?: string;
  className?: string;
}

// Hidden from assistive technology: the name always stands next to it.
export function Avatar({
  id,
  name,
  url,
  guest = false,
  speaking = false,
  pelkin,
  status,
  statusTip,
  className,
}: AvatarProps) {
  const upload = safeUrl(url);
  const shown = status ? knownStatus(status) : null;
  return (
    <span
      className={cx(
        "avatar",
        !upload && "is-default",
        speaking && "is-speaking",
        shown && `has-status is-${shown}`,
        className,
      )}
      aria-hidden="true"
    >
      <img
        src={avatarUrl(id || name, upload, guest, pelkin)}
        alt=""
        draggable={false}
      />
      {shown && <StatusDot status={shown} label={false} tip={statusTip} />}
    </span>
  );
}
