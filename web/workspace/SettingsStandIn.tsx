import { Dialog, Icon } from "../kit";

interface SettingsStandInProps {
  onLogout: () => void;
  onClose: () => void;
}

// The settings dialog proper has its own home; until it arrives this one keeps the way out.
export function SettingsStandIn({ onLogout, onClose }: SettingsStandInProps) {
  return (
    <Dialog title="Настройки" onClose={onClose} size="s">
      <p className="dialog-text">
        Здесь появятся настройки голоса, профиля и приложения.
      </p>
      <button
        type="button"
        className="button button-with-icon settings-logout"
        onClick={onLogout}
      >
        <Icon name="logOut" size={16} />
        Выйти из аккаунта
      </button>
    </Dialog>
  );
}
