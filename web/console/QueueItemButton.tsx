import type { ReactNode } from "react";

// A line of a queue (reports or complaints): the whole line opens its item.

interface QueueItemButtonProps {
  id: number;
  active: boolean;
  onOpen: (id: number) => void;
  children: ReactNode;
}

export function QueueItemButton({
  id,
  active,
  onOpen,
  children,
}: QueueItemButtonProps) {
  return (
    <button
      type="button"
      className={active ? "queue-item is-active" : "queue-item"}
      aria-current={active ? "true" : undefined}
      onClick={() => onOpen(id)}
    >
      {children}
    </button>
  );
}
