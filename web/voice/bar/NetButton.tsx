import { useRef, useState, type MouseEvent, type ReactNode } from "react";
import "./bar.css";
import type { OwnStats } from "../engine/voiceState";
import { connectionVerdict, signalBars } from "../stats";
import { NetBars } from "./NetBars";
import { NetPopover, type OwnNet } from "./NetPopover";

interface NetButtonProps {
  stats: OwnStats;
  name: string;
  own?: OwnNet;
  onOpen?: () => void;
  /** The user's own tile: their own link without the server details. */
  self?: boolean;
  children?: ReactNode;
  className?: string;
  onContextMenu?: (event: MouseEvent) => void;
}

export function NetButton({
  stats,
  name,
  own,
  onOpen,
  self,
  children,
  className = "net-button",
  onContextMenu,
}: NetButtonProps) {
  const [open, setOpen] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  const title = own || self ? "Ваша связь" : `Связь с ${name}`;
  const verdict = connectionVerdict(stats);
  return (
    <>
      <button
        ref={button}
        type="button"
        className={open ? `${className} is-open` : className}
        aria-label={`${title}: ${verdict.tip}. Пинг и потери`}
        aria-expanded={open}
        data-tip={open ? undefined : `${title}: ${verdict.tip}`}
        onContextMenu={onContextMenu}
        onClick={(event) => {
          event.stopPropagation();
          if (!open) onOpen?.();
          setOpen(!open);
        }}
      >
        {children ?? <NetBars level={signalBars(stats)} />}
      </button>
      {open && button.current && (
        <NetPopover
          anchor={button.current}
          title={title}
          stats={stats}
          own={own}
          onClose={(byEscape) => {
            setOpen(false);
            if (byEscape) button.current?.focus();
          }}
        />
      )}
    </>
  );
}
