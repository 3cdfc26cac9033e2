import { VolumeRow, type MenuItem } from "../../kit";
import type { StageParticipant } from "./tileState";

/** The menu of a tile: one's own extras, or the volume for this person and the extras. */
export function participantMenuItems(
  p: StageParticipant,
  name: string,
  onVolume: (identity: string, volume: number) => void,
  extra: readonly MenuItem[],
): MenuItem[] {
  if (p.isLocal)
    return extra.length === 0
      ? []
      : [{ type: "label", label: `${name} · вы` }, ...extra];
  const items: MenuItem[] = [
    { type: "label", label: name },
    {
      type: "custom",
      key: "volume",
      node: (
        <VolumeRow
          userId={p.identity}
          name={name}
          volume={p.volume}
          inMenu
          onChange={(volume) => onVolume(p.identity, volume)}
        />
      ),
    },
  ];
  if (p.volume !== 1 && p.volume !== 0)
    items.push({
      label: "Громкость 100%",
      icon: "refresh",
      onSelect: () => onVolume(p.identity, 1),
    });
  if (extra.length > 0) items.push({ type: "separator" }, ...extra);
  return items;
}
