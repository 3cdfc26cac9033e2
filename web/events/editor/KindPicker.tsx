import { useRef, useState } from "react";
import { Icon } from "../../kit";
import { EVENT_KINDS, eventKindOf } from "../model";
import { EventKindIcon } from "../views/EventKindIcon";
import { useOutsideClose } from "./useOutsideClose";
import "./pickers.css";

interface KindPickerProps {
  kind: string;
  onPick: (kind: string) => void;
}

/** The kind's icon as a button; it opens the four kinds to choose from. */
export function KindPicker({ kind, onPick }: KindPickerProps) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLSpanElement>(null);
  useOutsideClose([box], () => setOpen(false), open);
  return (
    <span className="ev-kind-pick" ref={box}>
      <button
        type="button"
        className="ev-kind-button"
        aria-label={`Иконка: ${eventKindOf(kind).label}`}
        aria-expanded={open}
        onClick={() => setOpen((now) => !now)}
      >
        <EventKindIcon kind={kind} large />
      </button>
      {open && (
        <div className="ev-kind-list" role="radiogroup" aria-label="Вид">
          {[...EVENT_KINDS].map(([id, info]) => (
            <button
              key={id}
              type="button"
              role="radio"
              aria-checked={id === kind}
              onClick={() => {
                onPick(id);
                setOpen(false);
              }}
            >
              <EventKindIcon kind={id} />
              {info.label}
              {id === kind && <Icon name="check" size={14} />}
            </button>
          ))}
        </div>
      )}
    </span>
  );
}
