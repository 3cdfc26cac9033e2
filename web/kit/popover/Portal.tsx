import type { ReactNode } from "react";
import { createPortal } from "react-dom";

// Floating things live at the end of the body, so no scrolling or clipping container
// of the page can cut them off.
export function Portal({ children }: { children: ReactNode }) {
  return createPortal(children, document.body);
}
