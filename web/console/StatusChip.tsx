import { isReportStatus, statusLabel } from "./labels";

export function StatusChip({ status }: { status: string }) {
  // An unknown status gets no modifier class of its own: the service's text never
  // becomes a class name.
  const modifier = isReportStatus(status) ? status : "unknown";
  return (
    <span className={`status-chip is-${modifier}`}>{statusLabel(status)}</span>
  );
}
