import { Spinner } from "../../kit";
import { ViewChip } from "../ViewChip";
import { QueueFilters } from "./QueueFilters";
import { QUEUE_VIEWS } from "./queueViews";
import { ReportQueueItem } from "./ReportQueueItem";
import type { ReportQueueState } from "./useReportQueue";

interface ReportQueueProps {
  queue: ReportQueueState;
  activeId: number | null;
  onOpen: (id: number) => void;
}

export function ReportQueue({ queue, activeId, onOpen }: ReportQueueProps) {
  const { choices, choose, page, more, loadMore } = queue;
  return (
    <aside className="admin-queue">
      <div className="queue-views" role="tablist" aria-label="Очередь">
        {QUEUE_VIEWS.map((view) => (
          <ViewChip
            key={view.id}
            label={view.label}
            active={view.id === choices.view}
            count={page && view.count ? view.count(page) : undefined}
            onSelect={() => choose({ view: view.id })}
          />
        ))}
      </div>
      <QueueFilters choices={choices} choose={choose} />
      <div className="queue-list">
        {!page ? (
          <div className="admin-empty">
            <Spinner size={20} label="Загружаем очередь" />
          </div>
        ) : page.items.length === 0 ? (
          <p className="admin-empty">Здесь пусто.</p>
        ) : (
          <>
            {page.items.map((item) => (
              <ReportQueueItem
                key={item.id}
                item={item}
                active={item.id === activeId}
                onOpen={onOpen}
              />
            ))}
            {more && (
              <button
                type="button"
                className="button button-ghost queue-more"
                onClick={loadMore}
              >
                Ещё
              </button>
            )}
          </>
        )}
      </div>
    </aside>
  );
}
