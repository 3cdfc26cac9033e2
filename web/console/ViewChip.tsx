// A queue view's chip: a tab with the view's name and, when it has one, its count.

interface ViewChipProps {
  label: string;
  active: boolean;
  count?: number;
  onSelect: () => void;
}

export function ViewChip({ label, active, count, onSelect }: ViewChipProps) {
  return (
    <button
      type="button"
      role="tab"
      aria-selected={active}
      className={active ? "admin-chip is-active" : "admin-chip"}
      onClick={onSelect}
    >
      {label}
      {count !== undefined && (
        <>
          {" "}
          <span className="admin-chip-count">{count}</span>
        </>
      )}
    </button>
  );
}
