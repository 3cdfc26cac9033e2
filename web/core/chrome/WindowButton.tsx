import { Icon, type IconName } from "../../kit";

interface WindowButtonProps {
  label: string;
  icon: IconName;
  className?: string;
  onClick: () => void;
}

export function WindowButton({
  label,
  icon,
  className,
  onClick,
}: WindowButtonProps) {
  return (
    <button
      type="button"
      className={className ? `titlebar-button ${className}` : "titlebar-button"}
      aria-label={label}
      title={label}
      onClick={onClick}
    >
      <Icon name={icon} size={16} />
    </button>
  );
}
