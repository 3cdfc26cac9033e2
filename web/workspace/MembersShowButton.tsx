import { forwardRef } from "react";
import { Icon } from "../kit";

export const MembersShowButton = forwardRef<
  HTMLButtonElement,
  { count: number; onShow: () => void }
>(function MembersShowButton({ count, onShow }, ref) {
  return (
    <button
      ref={ref}
      type="button"
      className="members-show icon-button icon-button-ghost"
      aria-label={`Показать участников сообщества, ${count}`}
      data-tip="Участники"
      onClick={onShow}
    >
      <Icon name="users" size={16} />
      <span>{count}</span>
    </button>
  );
});
