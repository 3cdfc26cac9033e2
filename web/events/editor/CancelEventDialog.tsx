import { useState } from "react";
import { Dialog, Segmented } from "../../kit";
import type { Event, EventScope } from "../../core/records/events";

interface CancelEventDialogProps {
  e: Event;
  onCancel: () => void;
  /** Cancels and tells the outcome itself (a failure is a toast); settles either way. */
  onConfirm: (reason: string, scope: EventScope) => Promise<void>;
}

/** Cancelling an event, with an optional reason; a series asks how far. */
export function CancelEventDialog({
  e,
  onCancel,
  onConfirm,
}: CancelEventDialogProps) {
  const [reason, setReason] = useState("");
  const [scope, setScope] = useState<EventScope>("one");
  const [busy, setBusy] = useState(false);
  const confirm = () => {
    setBusy(true);
    void onConfirm(reason.trim(), e.repeat ? scope : "one").finally(() =>
      setBusy(false),
    );
  };
  return (
    <Dialog
      title={`Отменить «${e.name}»?`}
      size="s"
      onClose={onCancel}
      actions={
        <>
          <button type="button" className="button" autoFocus onClick={onCancel}>
            Оставить
          </button>
          <button
            type="button"
            className="button button-danger-fill"
            disabled={busy}
            onClick={confirm}
          >
            Да, отменить
          </button>
        </>
      }
    >
      <div className="ev-editor">
        {e.repeat && (
          <Segmented<EventScope>
            label="Что отменить"
            value={scope}
            onChange={setScope}
            options={[
              { id: "one", label: "Только этот день" },
              { id: "following", label: "Этот и все следующие" },
            ]}
          />
        )}
        <label className="field">
          <span className="field-label">Причина, если хотите</span>
          <input
            className="input"
            maxLength={120}
            placeholder={
              e.repeat ? undefined : "Например, половина основы на LAN"
            }
            value={reason}
            onChange={(event) => setReason(event.target.value)}
          />
        </label>
      </div>
    </Dialog>
  );
}
