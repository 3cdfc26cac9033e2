import {
  useLayoutEffect,
  useRef,
  type MouseEvent,
  type ReactNode,
} from "react";
import { useLeaveGhost } from "../motion/leaveGhost";
import { DialogClose } from "./DialogClose";

export type DialogSize = "s" | "m" | "l" | "xl" | "settings";

interface DialogProps {
  title: string;
  onClose: () => void;
  children?: ReactNode;
  size?: DialogSize;
  actions?: ReactNode;
  bare?: boolean;
}

// With dialogs stacked, only the one drawn last may answer Escape.
function isTopDialog(box: HTMLElement): boolean {
  const open = document.querySelectorAll('.dialog[role="dialog"]');
  return open[open.length - 1] === box;
}

export function Dialog({
  title,
  onClose,
  children,
  size = "m",
  actions,
  bare,
}: DialogProps) {
  const backdrop = useRef<HTMLDivElement>(null);
  const box = useRef<HTMLDivElement>(null);
  const close = useRef(onClose);
  close.current = onClose;
  useLeaveGhost(backdrop);

  // Layout timing: the clean-up must see the box still in the document to know
  // whether the focus is inside it.
  useLayoutEffect(() => {
    const node = box.current;
    if (!node) return;
    const before = document.activeElement;
    if (!node.contains(document.activeElement)) node.focus();
    const onKey = (event: KeyboardEvent) => {
      if (
        event.key !== "Escape" ||
        event.defaultPrevented ||
        !isTopDialog(node)
      )
        return;
      event.preventDefault();
      close.current();
    };
    window.addEventListener("keydown", onKey);
    return () => {
      window.removeEventListener("keydown", onKey);
      // Hand the focus back to whatever opened the dialog, if it is still there.
      if (
        before instanceof HTMLElement &&
        before.isConnected &&
        node.contains(document.activeElement)
      ) {
        before.focus();
      }
    };
  }, []);

  // Only a press that starts on the backdrop itself closes: a drag that began inside
  // the box (selecting text) and ends outside must not.
  const onBackdropDown = (event: MouseEvent<HTMLDivElement>) => {
    if (event.target === event.currentTarget) onClose();
  };

  return (
    <div
      ref={backdrop}
      className="dialog-backdrop"
      onMouseDown={onBackdropDown}
    >
      <div
        ref={box}
        className={`dialog dialog-${size}`}
        role="dialog"
        aria-modal="true"
        aria-label={title}
        tabIndex={-1}
      >
        {!bare && (
          <header className="dialog-head">
            <h2 className="dialog-title">{title}</h2>
            <DialogClose onClose={onClose} />
          </header>
        )}
        {children}
        {actions != null && (
          <footer className="dialog-actions">{actions}</footer>
        )}
      </div>
    </div>
  );
}
