import { Dialog, Icon } from "../kit";
import type { VoiceEngine } from "../voice";
import { VoiceSettings } from "../voice/views";

interface SettingsStandInProps {
  voice: VoiceEngine;
  beta: boolean;
  onLogout: () => void;
  onClose: () => void;
}

// The settings dialog proper has its own home; until it arrives this one holds the voice
// page and keeps the way out.
export function SettingsStandIn({
  voice,
  beta,
  onLogout,
  onClose,
}: SettingsStandInProps) {
  return (
    <Dialog title="Настройки" onClose={onClose} size="settings">
      <VoiceSettings voice={voice} beta={beta} />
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
