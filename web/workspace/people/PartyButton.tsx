import { Icon } from "../../kit";
import type { PeopleSelection } from "./peopleSelection";

interface PartyButtonProps {
  meId: string;
  selection: PeopleSelection | null;
  onParty: () => void;
}

/** Makes the user's party; people dropped on it are gathered there. */
export function PartyButton({ meId, selection, onParty }: PartyButtonProps) {
  const classes = ["link-button", "map-party"];
  if (selection?.dragging) classes.push("is-drop-target");
  if (selection?.dropOver === "party") classes.push("is-drop-over");
  const drop = selection?.dropProps("party", (ids) =>
    ids.some((id) => id !== meId) ? selection.gather(ids) : onParty(),
  );
  return (
    <button
      type="button"
      className={classes.join(" ")}
      aria-label="Пати"
      data-tip="Свой канал на компанию: исчезнет сам, когда все выйдут. Можно перетащить сюда людей"
      onClick={onParty}
      {...drop}
    >
      <Icon name="zap" size={14} />
      Пати
    </button>
  );
}
