import { agoText } from "../formats";
import { QueueItemButton } from "../QueueItemButton";
import { ComplaintStatusChip } from "./ComplaintStatusChip";
import { COMPLAINT_REASONS, labelOf } from "./complaintLabels";
import type { Complaint } from "./complaintTypes";

interface ComplaintQueueItemProps {
  item: Complaint;
  active: boolean;
  onOpen: (id: number) => void;
}

export function ComplaintQueueItem({
  item,
  active,
  onOpen,
}: ComplaintQueueItemProps) {
  return (
    <QueueItemButton id={item.id} active={active} onOpen={onOpen}>
      <span className="queue-item-head">
        <span className="queue-item-id">#{item.id}</span>
        <span>{labelOf(COMPLAINT_REASONS, item.reason)}</span>
        <ComplaintStatusChip status={item.status} />
        <span className="muted">{agoText(item.created_at)}</span>
      </span>
      <span className="queue-item-text">
        на {item.target?.display_name ?? "удалён"} от{" "}
        {item.reporter?.display_name ?? "удалён"}
        {item.comment !== "" && ` — ${item.comment}`}
      </span>
      <span className="queue-item-meta">
        {item.target_reporters > 1 && (
          <span className="is-bad">жалуются {item.target_reporters}</span>
        )}
        <span>сообщений: {item.messages_count}</span>
        {item.url !== "" && <span className="is-bad">ссылка</span>}
      </span>
    </QueueItemButton>
  );
}
