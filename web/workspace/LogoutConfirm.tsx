import { ConfirmDialog } from "../kit";

interface LogoutConfirmProps {
  guest: boolean;
  onConfirm: () => void;
  onCancel: () => void;
}

export function LogoutConfirm({
  guest,
  onConfirm,
  onCancel,
}: LogoutConfirmProps) {
  return (
    <ConfirmDialog
      title="Выйти из аккаунта?"
      confirmLabel="Выйти"
      danger={guest}
      onConfirm={onConfirm}
      onCancel={onCancel}
    >
      <p className="dialog-text">
        {guest
          ? "Вы гость: войти этим же гостем снова не получится. Чтобы не потерять сообщества, сначала заведите аккаунт в профиле."
          : "Чтобы вернуться, войдите снова тем же способом, что и раньше."}
      </p>
    </ConfirmDialog>
  );
}
