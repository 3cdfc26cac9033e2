import type { ReactNode } from "react";
import { badgeColor } from "../kit";
import type { Member } from "../core/records/communities";
import { firstScreenful } from "./firstScreenful";
import type { MemberGroup } from "./memberGroups";
import { useAfterFirstFrame } from "./useAfterFirstFrame";

interface MemberGroupListProps {
  groups: readonly MemberGroup[];
  row: (member: Member) => ReactNode;
}

/**
 * The panel's scrolling groups, each a labelled section with its title and rows. The first
 * frame holds only the rows a window-tall panel shows from the top (a height known without a
 * layout) and room for the rest, which follow in the task after that frame.
 */
export function MemberGroupList({ groups, row }: MemberGroupListProps) {
  const screenful = firstScreenful(groups, window.innerHeight);
  const whole = useAfterFirstFrame(screenful.cut);
  const shown = whole ? groups : screenful.groups;
  return (
    <div className="member-groups">
      {shown.map((group) => (
        <section key={group.key} aria-label={group.title}>
          <h3
            className={`member-group-title ${group.key === "owner" ? "role-owner" : "role-any"}`}
          >
            {group.color && (
              <span
                className="member-role-dot"
                aria-hidden="true"
                style={{ background: badgeColor(group.color).fill }}
              />
            )}
            {group.title}
            {group.count !== undefined && ` · ${group.count}`}
          </h3>
          <ul className="member-rows">{group.members.map(row)}</ul>
        </section>
      ))}
      {!whole && screenful.cut && (
        <div aria-hidden="true" style={{ height: screenful.restPx }} />
      )}
    </div>
  );
}
