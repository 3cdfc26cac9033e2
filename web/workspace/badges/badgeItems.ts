import { toast, type MenuItem } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { hasPermission } from "../../core/permissions";
import type { Badge } from "../../core/records/users";
import { failureText } from "../failureText";

export interface BadgeItemsContext {
  api: ApiClient;
  communityId: string;
  perms: number;
  badges: readonly Badge[];
  /** The updated badge replaces its entry. */
  onBadge: (badge: Badge) => void;
}

/** The member menu's badge submenu: each community badge, checked when the member holds it. */
export function badgeItems(ctx: BadgeItemsContext, userId: string): MenuItem[] {
  if (!hasPermission(ctx.perms, "manage_badges") || ctx.badges.length === 0)
    return [];
  return [
    {
      type: "submenu",
      label: "Бейджи",
      icon: "star",
      items: ctx.badges.map((badge) => {
        const held = (badge.holders ?? []).includes(userId);
        const change = held ? ctx.api.revokeBadge : ctx.api.awardBadge;
        return {
          label: badge.name,
          checked: held,
          onSelect: () =>
            void change
              .call(ctx.api, ctx.communityId, userId, badge.id)
              .then(ctx.onBadge, (error: unknown) =>
                toast(failureText(error), { kind: "error" }),
              ),
        };
      }),
    },
  ];
}
