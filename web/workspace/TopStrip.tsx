import { useEffect, useRef, useState } from "react";
import { Icon, PelkinDots, motionEnabled, prefersReducedMotion } from "../kit";
import { STRIP_LEAVE_MS, type StripView } from "./stripTypes";

interface TopStripProps {
  view: StripView | null;
  alert?: boolean;
}

const animated = () => motionEnabled() && !prefersReducedMotion();

/** One strip; when its view goes away the last one stays a moment to slide out. */
export function TopStrip({ view, alert = false }: TopStripProps) {
  const [leaving, setLeaving] = useState<StripView | null>(null);
  const last = useRef<StripView | null>(view);

  useEffect(() => {
    if (view) {
      last.current = view;
      setLeaving(null);
      return;
    }
    const gone = last.current;
    last.current = null;
    if (!gone || !animated()) return;
    setLeaving(gone);
    const timer = setTimeout(() => setLeaving(null), STRIP_LEAVE_MS);
    return () => clearTimeout(timer);
  }, [view]);

  const shown = view ?? leaving;
  if (!shown) return null;
  const classes = ["banner", "strip", `is-${shown.tone}`];
  if (!view) classes.push("is-leaving");
  return (
    <div className={classes.join(" ")} role={alert ? "alert" : "status"}>
      <span className="strip-ic" aria-hidden="true">
        <span key={shown.icon} className="strip-ic-inner">
          {shown.icon === "wait" ? (
            <PelkinDots />
          ) : (
            <Icon name={shown.icon} size={16} />
          )}
        </span>
      </span>
      <span className="strip-text">{shown.text}</span>
      {shown.actions && <span className="banner-actions">{shown.actions}</span>}
    </div>
  );
}
