import { useId } from "react";
import { STATUS_LABELS, knownStatus, type Status } from "./statuses";

interface StatusDotProps {
  status: Status;
  size?: number;
  label?: boolean;
  tip?: string;
}

// Shapes as well as colours, so the status reads without telling colours apart:
// a ring for offline, a crescent for away, a bar for do-not-disturb.
function Cutout({ status }: { status: Status }) {
  if (status === "away") return <circle cx="4.6" cy="5" r="5.2" fill="#000" />;
  if (status === "dnd")
    return <rect x="3.5" y="6.5" width="9" height="3" rx="1.5" fill="#000" />;
  return null;
}

export function StatusDot({
  status,
  size = 10,
  label = true,
  tip,
}: StatusDotProps) {
  const shown = knownStatus(status);
  const mask = `status-mask-${useId()}`;
  const ring = shown === "offline" || shown === "invisible";
  return (
    <span
      className={`status-dot status-${shown}`}
      data-tip={tip}
      role={label ? "img" : undefined}
      aria-label={label ? STATUS_LABELS[shown] : undefined}
      aria-hidden={label ? undefined : true}
    >
      <svg width={size} height={size} viewBox="0 0 16 16" aria-hidden="true">
        {ring ? (
          <circle
            cx="8"
            cy="8"
            r="5.5"
            fill="none"
            stroke="currentColor"
            strokeWidth="3"
          />
        ) : (
          <>
            <mask id={mask}>
              <rect width="16" height="16" fill="#fff" />
              <Cutout status={shown} />
            </mask>
            <circle
              cx="8"
              cy="8"
              r="8"
              fill="currentColor"
              mask={`url(#${mask})`}
            />
          </>
        )}
      </svg>
    </span>
  );
}
