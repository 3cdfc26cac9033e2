import { Icon, type IconName } from "../../kit";
import type { AudioSettings } from "../settings/audioSettings";
import type { AdviceItem, AdviceLevel } from "./micTestTypes";

const ICONS: Record<AdviceLevel, IconName> = {
  bad: "warning",
  warn: "warning",
  info: "info",
  ok: "check",
};

interface AdviceListProps {
  items: readonly AdviceItem[];
  /** Absent: fixes are not offered (the advice is about another setup than the current one). */
  onFix?: (patch: Partial<AudioSettings>) => void;
  fixDisabled?: boolean;
}

export function AdviceList({ items, onFix, fixDisabled }: AdviceListProps) {
  return (
    <ul className="mic-check-list">
      {items.map((item) => (
        <li key={item.title} className={`mic-check-item is-${item.level}`}>
          <Icon name={ICONS[item.level]} size={18} />
          <div className="mic-check-text">
            <strong>{item.title}</strong>
            {item.detail && <span className="hint">{item.detail}</span>}
          </div>
          {item.fix && onFix && (
            <button
              type="button"
              className="button button-small mic-check-fix"
              disabled={fixDisabled}
              onClick={() => onFix(item.fix!.patch)}
            >
              {item.fix.label}
            </button>
          )}
        </li>
      ))}
    </ul>
  );
}
