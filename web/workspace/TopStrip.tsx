import {
  Icon,
  PelkinDots,
  movementEnabled,
  usePresentWhileLeaving,
} from "../kit";
import { STRIP_LEAVE_MS, type StripView } from "./stripTypes";

interface TopStripProps {
  view: StripView | null;
  alert?: boolean;
}

/** One strip; when its view goes away the last one stays a moment to slide out. */
export function TopStrip({ view, alert = false }: TopStripProps) {
  const { shown, leaving } = usePresentWhileLeaving(
    view,
    STRIP_LEAVE_MS,
    movementEnabled,
  );
  if (!shown) return null;
  const classes = ["banner", "strip", "arrives", `is-${shown.tone}`];
  if (leaving) classes.push("is-leaving");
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
