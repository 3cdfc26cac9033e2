import { useState } from "react";
import type { ComplaintDecision } from "./complaintTypes";

interface ComplaintDecisionFormProps {
  status: string;
  resolution: string;
  onDecide: (decision: ComplaintDecision) => Promise<void>;
}

export function ComplaintDecisionForm({
  status,
  resolution,
  onDecide,
}: ComplaintDecisionFormProps) {
  const [text, setText] = useState(resolution);
  const [busy, setBusy] = useState(false);
  const decide = (next: ComplaintDecision["status"]) => {
    setBusy(true);
    void onDecide({ status: next, resolution: text }).finally(() =>
      setBusy(false),
    );
  };
  return (
    <section className="complaint-decision">
      <h3>Решение</h3>
      <input
        className="input"
        aria-label="Что сделали"
        placeholder="Что сделали: домен в базе, предупредили, аккаунт ограничен…"
        maxLength={200}
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      <div className="complaint-decision-buttons">
        <button
          type="button"
          className="button"
          disabled={busy}
          onClick={() => decide("resolved")}
        >
          Приняли меры
        </button>
        <button
          type="button"
          className="button button-ghost"
          disabled={busy}
          onClick={() => decide("rejected")}
        >
          Нарушения нет
        </button>
        {status !== "new" && (
          <button
            type="button"
            className="link-button"
            disabled={busy}
            onClick={() => decide("new")}
          >
            Вернуть в новые
          </button>
        )}
      </div>
      <p className="muted">
        Тот, на кого жаловались, о жалобе не узнаёт. Жалобы от разных людей за
        неделю выключают ему запросы незнакомым.
      </p>
    </section>
  );
}
