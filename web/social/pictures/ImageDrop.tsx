import { Icon } from "../../kit";

/** The large "choose a picture" button of an editor with nothing picked yet. */
export function ImageDrop({
  hint,
  onChoose,
}: {
  hint: string;
  onChoose: () => void;
}) {
  return (
    <button type="button" className="image-drop" onClick={onChoose}>
      <Icon name="image" size={28} />
      <span>Выбрать картинку…</span>
      <span className="hint">{hint}</span>
    </button>
  );
}
