import { useEffect, useRef, type CSSProperties } from "react";
import { Avatar } from "../../kit";
import type { UserSummary } from "../../core/records/users";

interface FacesProps {
  ids: readonly string[];
  who: (userId: string) => UserSummary | null;
  max?: number;
  size?: number;
  more?: boolean;
}

const NAMELESS = "Участник";

/** A row of avatars; someone new since the last render pops in. */
export function Faces({
  ids,
  who,
  max = 5,
  size = 24,
  more = true,
}: FacesProps) {
  const seen = useRef<ReadonlySet<string> | null>(null);
  const before = seen.current;
  useEffect(() => {
    seen.current = new Set(ids);
  });
  if (ids.length === 0) return null;
  const shown = ids.slice(0, max);
  const rest = ids.length - shown.length;
  const names = shown.map((id) => who(id)?.display_name ?? NAMELESS).join(", ");
  return (
    <span
      className="ev-faces"
      style={{ "--s": `${size}px` } as CSSProperties}
      role="img"
      aria-label={rest > 0 ? `${names} и ещё ${rest}` : names}
    >
      {shown.map((id) => {
        const user = who(id);
        return (
          <Avatar
            key={id}
            id={id}
            name={user?.display_name ?? NAMELESS}
            url={user?.avatar_url ?? null}
            className={before && !before.has(id) ? "is-landed" : undefined}
          />
        );
      })}
      {more && rest > 0 && <span className="ev-faces-more">ещё {rest}</span>}
    </span>
  );
}
