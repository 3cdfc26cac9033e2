import { Icon } from "../../kit";

export function InviteTile({
  onInvite,
  hint,
}: {
  onInvite: () => void;
  hint: boolean;
}) {
  return (
    <button type="button" className="tile-invite" onClick={onInvite}>
      <Icon name="userPlus" size={20} />
      <span>Пригласить</span>
      {hint && <span className="hint">Ссылка сразу в этот канал</span>}
    </button>
  );
}
