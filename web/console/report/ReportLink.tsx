import type { ReactNode } from "react";

interface ReportLinkProps {
  id: number;
  onOpen: (id: number) => void;
  children: ReactNode;
}

/** A link to another report: opened in the pane, and a real address for a new tab. */
export function ReportLink({ id, onOpen, children }: ReportLinkProps) {
  return (
    <a
      className="report-link"
      href={`#/r/${id}`}
      onClick={(event) => {
        event.preventDefault();
        onOpen(id);
      }}
    >
      {children}
    </a>
  );
}
