import { useRef } from "react";
import { Icon, LeaveGhost, Swap } from "../../kit";
import "./people.css";

interface SelectionBarProps {
  count: number;
  canParty: boolean;
  busy: boolean;
  onParty: () => void;
  onClear: () => void;
}

/** The strip that shows how many people are selected and what can be done with them. */
export function SelectionBar({
  count,
  canParty,
  busy,
  onParty,
  onClear,
}: SelectionBarProps) {
  const last = useRef(count);
  const back = count < last.current;
  last.current = count;
  return (
    <LeaveGhost
      as="section"
      className="selection-bar"
      aria-label="Выбранные участники"
    >
      <span className="selection-count">
        Выбрано:{" "}
        <Swap state={count} back={back}>
          {count}
        </Swap>
      </span>
      {canParty && (
        <button
          type="button"
          className="button button-primary button-small"
          disabled={busy}
          onClick={onParty}
        >
          <Icon name="users" size={14} /> Собрать в пати
        </button>
      )}
      <button
        type="button"
        className="icon-button icon-button-ghost"
        aria-label="Сбросить выбор"
        data-tip="Сбросить выбор · Esc"
        onClick={onClear}
      >
        <Icon name="close" size={16} />
      </button>
    </LeaveGhost>
  );
}
