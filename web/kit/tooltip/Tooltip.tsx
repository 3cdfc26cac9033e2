import { FloatingAbove } from "../popover/FloatingAbove";

export function Tooltip({ text, anchor }: { text: string; anchor: Element }) {
  return (
    <FloatingAbove anchor={anchor} className="tooltip">
      {text}
    </FloatingAbove>
  );
}
