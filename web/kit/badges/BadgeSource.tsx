import { useContext } from "react";
import { isPlatformBadge, type BadgeRecord } from "./badgeTypes";
import { CommunityContext } from "./CommunityContext";

export function BadgeSource({ badge }: { badge: BadgeRecord }) {
  const community = useContext(CommunityContext);
  if (isPlatformBadge(badge)) {
    return (
      <span className="badge-source is-platform">
        <img src="/brand/pelk-icon-16.svg" width={14} height={14} alt="" />
        Бейдж pelk
      </span>
    );
  }
  const name =
    badge.community_name ||
    (community && community.id === badge.community_id ? community.name : "");
  return (
    <span className="badge-source is-community">
      <svg width="12" height="12" viewBox="0 0 12 12" aria-hidden="true">
        <circle
          cx="6"
          cy="6"
          r="4.5"
          fill="none"
          stroke="currentColor"
          strokeWidth="1.5"
        />
      </svg>
      {name ? `Бейдж сообщества «${name}»` : "Бейдж сообщества"}
    </span>
  );
}
