import type { MenuItem } from "../../kit";
import { hasPermission, outranks } from "../../core/permissions";
import type { CommunityDetail, Member } from "../../core/records/communities";
import type { PeopleLookup } from "./peopleLookup";

export interface PartyItemsContext {
  detail: CommunityDetail | null;
  meId: string;
  myMember: Member | null;
  perms: number;
  lookup: Pick<PeopleLookup, "channelOf" | "myParty">;
  gather: (ids: string[]) => void;
}

/** Menu items that call these people into the user's party; none when there is no one to call. */
export function partyItems(ctx: PartyItemsContext, ids: string[]): MenuItem[] {
  const { detail } = ctx;
  const others = ids.filter((id) => id !== ctx.meId);
  if (
    !detail ||
    !hasPermission(ctx.perms, "create_party") ||
    others.length === 0
  )
    return [];
  const onSelect = () => ctx.gather(ids);
  if (others.length > 1)
    return [
      { label: `Собрать в пати (${others.length})`, icon: "users", onSelect },
    ];
  const [id] = others;
  const party = ctx.lookup.myParty;
  const at = ctx.lookup.channelOf(id);
  if (party && at === party.id) return [];
  const member = detail.members?.find((m) => m.user.id === id);
  const movable =
    at !== null &&
    member !== undefined &&
    hasPermission(ctx.perms, "move_members") &&
    outranks(detail, ctx.myMember, member);
  return [
    {
      label: movable ? "Забрать в моё пати" : "Позвать в моё пати",
      icon: "users",
      onSelect,
    },
  ];
}
