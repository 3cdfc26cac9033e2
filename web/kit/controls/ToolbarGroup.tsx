import type { ComponentType } from "react";

/**
 * One control of a bar or toolbar, as the feature that owns it describes it: its own
 * component draws it (reading what it needs from context, so the bar passes nothing down),
 * and its group says where in the bar it sits. A feature joins a bar with one table row.
 */
export interface ToolbarEntry<Group extends string = string> {
  key: string;
  Content: ComponentType;
  group: Group;
}

/** The entries of one group of a bar, in the table's order; the bar's markup is the caller's. */
export function ToolbarGroup<Group extends string>({
  entries,
  group,
}: {
  entries: readonly ToolbarEntry<Group>[];
  group: Group;
}) {
  return (
    <>
      {entries
        .filter((entry) => entry.group === group)
        .map(({ key, Content }) => (
          <Content key={key} />
        ))}
    </>
  );
}
