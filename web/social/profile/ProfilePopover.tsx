import { useLayoutEffect, useRef, useState, type CSSProperties } from "react";
import { createPortal } from "react-dom";
import { useDismiss, useLeaveGhost, type AnchorRect } from "../../kit";
import { placeProfile } from "./placeProfile";
import { ProfileBody } from "./ProfileBody";
import type { ProfileSource } from "./profileTypes";
import { useProfile } from "./useProfile";

interface ProfilePopoverProps extends ProfileSource {
  anchor: AnchorRect;
  onClose: () => void;
}

const HIDDEN: CSSProperties = { position: "fixed", visibility: "hidden" };

/** A person's card next to the name, avatar or mention that opened it. */
export function ProfilePopover({
  anchor,
  onClose,
  ...source
}: ProfilePopoverProps) {
  const box = useRef<HTMLDivElement>(null);
  const { data, error } = useProfile(source);
  const [style, setStyle] = useState<CSSProperties>(HIDDEN);
  useLeaveGhost(box);
  useDismiss(true, [box], onClose, true);

  useLayoutEffect(() => {
    const node = box.current;
    if (!node) return;
    const at = placeProfile(anchor, node.offsetWidth, node.offsetHeight, {
      width: window.innerWidth,
      height: window.innerHeight,
    });
    setStyle({ position: "fixed", ...at });
    // Placed again when the content arrives: the card is taller than the spinner.
  }, [
    anchor.left,
    anchor.top,
    anchor.right,
    anchor.bottom,
    data === null,
    error,
  ]);

  const name = data?.user.display_name;
  return createPortal(
    <div
      ref={box}
      role="dialog"
      aria-label={name ? `Профиль: ${name}` : "Профиль"}
      className="popover profile-popover"
      style={style}
    >
      <ProfileBody
        source={source}
        data={data}
        error={error}
        onClose={onClose}
      />
    </div>,
    document.body,
  );
}
