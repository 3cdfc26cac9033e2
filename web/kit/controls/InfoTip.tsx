import type { MouseEvent } from "react";
import { Icon } from "../icons/Icon";

// Sits inside labels of check boxes and switches: a click on it must not toggle them.
function swallow(event: MouseEvent) {
  event.preventDefault();
  event.stopPropagation();
}

export function InfoTip({ text }: { text: string }) {
  return (
    <span
      className="info-tip"
      role="img"
      tabIndex={0}
      aria-label={text}
      data-tip={text}
      onClick={swallow}
    >
      <Icon name="info" size={18} />
    </span>
  );
}
