import { Icon } from "../icons/Icon";

export function DialogClose({ onClose }: { onClose: () => void }) {
  return (
    <button
      type="button"
      className="icon-button dialog-close"
      aria-label="Закрыть"
      data-tip="Закрыть"
      onClick={onClose}
    >
      <Icon name="close" size={16} />
    </button>
  );
}
