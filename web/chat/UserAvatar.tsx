import { Avatar, type Status } from "../kit";
import type { UserSummary } from "../core/records/users";

interface UserAvatarProps {
  user: Pick<
    UserSummary,
    "id" | "display_name" | "avatar_url" | "pelkin" | "is_guest"
  >;
  status?: Status | null;
  statusTip?: string;
}

/** A person's picture as their record describes it. */
export function UserAvatar({ user, status, statusTip }: UserAvatarProps) {
  return (
    <Avatar
      id={user.id}
      name={user.display_name}
      url={user.avatar_url}
      pelkin={user.pelkin}
      guest={user.is_guest}
      status={status}
      statusTip={statusTip}
    />
  );
}
