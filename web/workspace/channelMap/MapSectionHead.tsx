import type { ReactNode } from "react";
import { Icon } from "../../kit";

interface MapSectionHeadProps {
  title: string;
  /** The id of the list the fold button shows and hides. */
  controls: string;
  folded: boolean;
  onToggle: () => void;
  /** Present when the user may create channels of this section's kind. */
  onAdd: (() => void) | null;
  addLabel: string;
  children?: ReactNode;
}

/** The title row of a map section: fold button, section tools, the add button. */
export function MapSectionHead({
  title,
  controls,
  folded,
  onToggle,
  onAdd,
  addLabel,
  children,
}: MapSectionHeadProps) {
  return (
    <div className="map-head">
      <button
        type="button"
        className="map-title map-fold"
        aria-expanded={!folded}
        aria-controls={controls}
        onClick={onToggle}
      >
        <Icon name={folded ? "chevronRight" : "chevronDown"} size={12} />
        {title}
      </button>
      {children}
      {onAdd && (
        <button
          type="button"
          className="map-tool icon-button icon-button-ghost"
          aria-label={addLabel}
          data-tip="Создать канал"
          onClick={onAdd}
        >
          <Icon name="plus" size={14} />
        </button>
      )}
    </div>
  );
}
