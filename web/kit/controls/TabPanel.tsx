import type { ReactNode } from "react";
import { cx } from "./classes";
import { tabId, tabPanelId } from "./Tabs";

interface TabPanelProps {
  idPrefix: string;
  id: string;
  children?: ReactNode;
  className?: string;
}

export function TabPanel({ idPrefix, id, children, className }: TabPanelProps) {
  return (
    <div
      className={cx("tab-panel", className)}
      role="tabpanel"
      id={tabPanelId(idPrefix, id)}
      aria-labelledby={tabId(idPrefix, id)}
      tabIndex={0}
    >
      {children}
    </div>
  );
}
