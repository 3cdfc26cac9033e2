import {
  COMPLAINT_STATUS_CLASSES,
  COMPLAINT_STATUS_LABELS,
  labelOf,
} from "./complaintLabels";

export function ComplaintStatusChip({ status }: { status: string }) {
  const modifier = COMPLAINT_STATUS_CLASSES.get(status) ?? "is-unknown";
  return (
    <span className={`status-chip ${modifier}`}>
      {labelOf(COMPLAINT_STATUS_LABELS, status)}
    </span>
  );
}
