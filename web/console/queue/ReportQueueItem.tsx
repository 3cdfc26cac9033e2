import { categoryLabel } from "../labels";
import { agoText } from "../formats";
import { QueueItemButton } from "../QueueItemButton";
import { StatusChip } from "../StatusChip";
import type { ReportListItem } from "../staffTypes";

interface ReportQueueItemProps {
  item: ReportListItem;
  active: boolean;
  onOpen: (id: number) => void;
}

export function ReportQueueItem({
  item,
  active,
  onOpen,
}: ReportQueueItemProps) {
  const { flags } = item;
  return (
    <QueueItemButton id={item.id} active={active} onOpen={onOpen}>
      <span className="queue-item-head">
        <span className="queue-item-id">#{item.id}</span>
        <span>{categoryLabel(item.category)}</span>
        <StatusChip status={item.status} />
        <span className="muted">{agoText(item.created_at)}</span>
      </span>
      <span className="queue-item-text">
        {item.description || "Без описания"}
      </span>
      <span className="queue-item-meta">
        <span>
          {item.author?.display_name ?? "удалён"} · {item.client_version || "?"}
        </span>
        {flags.ui_hang && <span className="is-bad">зависание</span>}
        {flags.previous_crash && <span className="is-bad">вылет</span>}
        {(flags.retro_audio_sec > 0 || flags.voice_recording) && (
          <span>звук</span>
        )}
        {item.notes > 0 && <span>заметок: {item.notes}</span>}
        {item.assignee && (
          <span className="queue-item-assignee">
            → {item.assignee.display_name}
          </span>
        )}
      </span>
    </QueueItemButton>
  );
}
