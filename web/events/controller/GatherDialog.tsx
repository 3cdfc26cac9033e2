import { useId, useState, type FormEvent } from "react";
import { Dialog } from "../../kit";
import { eventToastError } from "./eventToastError";

interface GatherDialogProps {
  channelName: string;
  /** Distinct people in the channel, the user counted. */
  already: number;
  /** The channel's user limit; 0 for none. */
  limit: number;
  initialTotal: number;
  initialTitle: string;
  onSave: (total: number, title: string) => Promise<void>;
  onClose: () => void;
}

const CEILING_WITHOUT_LIMIT = 50;
const MIN_TOTAL = 2;

/** Starting a gathering call: what it is for and how many are needed in the channel. */
export function GatherDialog({
  channelName,
  already: people,
  limit,
  initialTotal,
  initialTitle,
  onSave,
  onClose,
}: GatherDialogProps) {
  const already = Math.max(1, people);
  const ceiling = limit > 0 ? limit : CEILING_WITHOUT_LIMIT;
  const [total, setTotal] = useState(() =>
    Math.min(ceiling, Math.max(initialTotal, already + 1)),
  );
  // What is being typed: kept as it is and clamped when the field is left or the form sent,
  // so "1" on the way to "12" is not turned into 2 under the fingers.
  const [typing, setTyping] = useState<string | null>(null);
  const [title, setTitle] = useState(initialTitle);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const formId = useId();
  const clamp = (text: string) => {
    const n = Number.parseInt(text, 10);
    return Number.isNaN(n)
      ? MIN_TOTAL
      : Math.min(ceiling, Math.max(MIN_TOTAL, n));
  };
  const typedTotal = typing === null ? total : clamp(typing);
  const needed = Math.max(0, typedTotal - already);
  const settle = () => {
    setTotal(typedTotal);
    setTyping(null);
    return typedTotal;
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const chosen = settle();
    if (chosen - already < 1) return setError("Столько уже есть в канале");
    setBusy(true);
    setError(null);
    try {
      await onSave(chosen, title.trim());
    } catch (failure) {
      setError(eventToastError(failure, "Не получилось объявить"));
      setBusy(false);
    }
  };

  return (
    <Dialog
      title={`Сбор в «${channelName}»`}
      size="s"
      onClose={onClose}
      actions={
        <>
          <button type="button" className="button" onClick={onClose}>
            Отмена
          </button>
          <button
            type="submit"
            form={formId}
            className="button button-primary"
            disabled={busy || needed < 1}
          >
            Объявить
          </button>
        </>
      }
    >
      <form id={formId} className="dialog-body" onSubmit={submit}>
        <div className="field">
          <label className="field-label" htmlFor={`${formId}-title`}>
            Что собираем
          </label>
          <input
            id={`${formId}-title`}
            className="input"
            value={title}
            maxLength={60}
            autoFocus
            placeholder={`Сбор в «${channelName}»`}
            onChange={(e) => setTitle(e.target.value)}
          />
        </div>
        <div className="field">
          <label className="field-label" htmlFor={`${formId}-total`}>
            Сколько всего нужно в канале
          </label>
          <div className="ev-gather-total">
            <button
              type="button"
              className="button"
              disabled={typedTotal <= already + 1}
              onClick={() => {
                setTyping(null);
                setTotal(Math.max(already + 1, typedTotal - 1));
              }}
            >
              Меньше
            </button>
            <input
              id={`${formId}-total`}
              className="input"
              inputMode="numeric"
              value={typing ?? total}
              onChange={(e) => setTyping(e.target.value)}
              onBlur={settle}
            />
            <button
              type="button"
              className="button"
              disabled={typedTotal >= ceiling}
              onClick={() => {
                setTyping(null);
                setTotal(Math.min(ceiling, typedTotal + 1));
              }}
            >
              Больше
            </button>
          </div>
          <p className="hint">
            Уже в канале {already}, нужно ещё {needed}. Кто нажмёт «В деле»,
            окажется в канале, как только наберётся. Без набора сбор погаснет
            через 15 минут.
          </p>
          <p className="hint">Объявление увидят все, кто видит этот канал.</p>
        </div>
        {error && (
          <p className="error" role="alert">
            {error}
          </p>
        )}
      </form>
    </Dialog>
  );
}
