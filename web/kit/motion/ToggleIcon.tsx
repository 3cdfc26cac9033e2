import { Icon } from "../icons/Icon";
import type { IconName } from "../icons/icons";

interface ToggleIconProps {
  off: boolean;
  icon: IconName;
  offIcon: IconName;
  size?: number;
}

// Both drawings stay in the document so the style sheet can cross-fade between them.
export function ToggleIcon({ off, icon, offIcon, size = 16 }: ToggleIconProps) {
  return (
    <span className={off ? "toggle-icon is-off" : "toggle-icon"}>
      <Icon name={icon} size={size} className="toggle-on" />
      <Icon name={offIcon} size={size} className="toggle-off" />
    </span>
  );
}
