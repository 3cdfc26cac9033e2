import { useCallback, useEffect, useState } from "react";
import "./complaints.css";
import { Spinner } from "../../kit";
import type { StaffClient } from "../StaffClient";
import { ViewChip } from "../ViewChip";
import { toastError } from "../toastError";
import { ComplaintQueueItem } from "./ComplaintQueueItem";
import { ComplaintView } from "./ComplaintView";
import { COMPLAINT_VIEWS, type ComplaintViewSpec } from "./complaintLabels";
import type { Complaint, ComplaintPage } from "./complaintTypes";
import { PhishingBase } from "./PhishingBase";

const RELOAD_MS = 60_000;

interface ComplaintsPaneProps {
  staff: StaffClient;
  openId: number | null;
  onOpen: (id: number | null) => void;
}

export function ComplaintsPane({ staff, openId, onOpen }: ComplaintsPaneProps) {
  const [view, setView] = useState<ComplaintViewSpec>(COMPLAINT_VIEWS[0]);
  const [page, setPage] = useState<ComplaintPage | null>(null);
  const [baseVersion, setBaseVersion] = useState(0);

  useEffect(() => {
    let live = true;
    const load = () =>
      staff.complaints(view.statuses).then(
        (answer) => live && setPage(answer),
        (error: unknown) => toastError(error, "Жалобы не загрузились"),
      );
    setPage(null);
    void load();
    const timer = setInterval(load, RELOAD_MS);
    return () => {
      live = false;
      clearInterval(timer);
    };
  }, [staff, view]);

  // A decision shows in its queue line at once, without waiting for the next reload.
  const changed = useCallback((complaint: Complaint) => {
    setPage(
      (current) =>
        current && {
          ...current,
          items: current.items.map((item) =>
            item.id === complaint.id ? { ...item, ...complaint } : item,
          ),
        },
    );
  }, []);
  const phishingAdded = useCallback(() => setBaseVersion((v) => v + 1), []);

  return (
    <div className="admin-main">
      <aside className="admin-queue">
        <div className="queue-views" role="tablist" aria-label="Жалобы">
          {COMPLAINT_VIEWS.map((spec) => (
            <ViewChip
              key={spec.id}
              label={spec.label}
              active={spec.id === view.id}
              count={page && spec.count ? spec.count(page) : undefined}
              onSelect={() => setView(spec)}
            />
          ))}
          <ViewChip
            label="База фишинга"
            active={openId === null}
            onSelect={() => onOpen(null)}
          />
        </div>
        <div className="queue-list">
          {!page ? (
            <div className="admin-empty">
              <Spinner size={20} label="Загружаем жалобы" />
            </div>
          ) : page.items.length === 0 ? (
            <p className="admin-empty">Жалоб нет.</p>
          ) : (
            page.items.map((item) => (
              <ComplaintQueueItem
                key={item.id}
                item={item}
                active={item.id === openId}
                onOpen={onOpen}
              />
            ))
          )}
        </div>
      </aside>
      <section className="admin-pane">
        {openId === null ? (
          <PhishingBase staff={staff} version={baseVersion} />
        ) : (
          <ComplaintView
            key={openId}
            staff={staff}
            id={openId}
            onChanged={changed}
            onPhishing={phishingAdded}
          />
        )}
      </section>
    </div>
  );
}
