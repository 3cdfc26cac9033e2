import type { KeyboardEvent } from "react";
import { Icon } from "../icons/Icon";
import type { IconName } from "../icons/icons";
import { SegmentPick } from "../motion/SegmentPick";
import { cx } from "./classes";

export interface TabSpec {
  id: string;
  label: string;
  icon?: IconName;
}

interface TabsProps {
  tabs: readonly TabSpec[];
  value: string;
  onChange: (id: string) => void;
  "aria-label"?: string;
  orientation?: "horizontal" | "vertical";
  idPrefix: string;
}

export function tabId(idPrefix: string, id: string): string {
  return `${idPrefix}-tab-${id}`;
}

export function tabPanelId(idPrefix: string, id: string): string {
  return `${idPrefix}-panel-${id}`;
}

export function Tabs({
  tabs,
  value,
  onChange,
  "aria-label": ariaLabel,
  orientation = "horizontal",
  idPrefix,
}: TabsProps) {
  const vertical = orientation === "vertical";

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const count = tabs.length;
    if (count === 0) return;
    const at = Math.max(
      0,
      tabs.findIndex((tab) => tab.id === value),
    );
    const moves: Record<string, number> = {
      [vertical ? "ArrowUp" : "ArrowLeft"]: (at - 1 + count) % count,
      [vertical ? "ArrowDown" : "ArrowRight"]: (at + 1) % count,
      Home: 0,
      End: count - 1,
    };
    const next = moves[event.key];
    if (next === undefined) return;
    event.preventDefault();
    const tab = tabs[next]!;
    onChange(tab.id);
    document.getElementById(tabId(idPrefix, tab.id))?.focus();
  };

  return (
    <div
      className={`tabs tabs-${orientation}`}
      role="tablist"
      aria-orientation={orientation}
      aria-label={ariaLabel}
      onKeyDown={onKeyDown}
    >
      <SegmentPick active=".tab.is-active" />
      {tabs.map((tab) => {
        const selected = tab.id === value;
        return (
          <button
            key={tab.id}
            type="button"
            role="tab"
            id={tabId(idPrefix, tab.id)}
            aria-controls={tabPanelId(idPrefix, tab.id)}
            aria-selected={selected}
            tabIndex={selected ? 0 : -1}
            className={cx("tab", selected && "is-active")}
            onClick={() => onChange(tab.id)}
          >
            {tab.icon && <Icon name={tab.icon} size={16} />}
            <span className="tab-label">{tab.label}</span>
          </button>
        );
      })}
    </div>
  );
}
