const MARKS = [1, 2, 3, 4] as const;

/** Four signal marks, the first `level` of them lit. */
export function NetBars({ level }: { level: number }) {
  return (
    <span className={`net-bars is-${level}`} aria-hidden="true">
      {MARKS.map((mark) => (
        <span key={mark} className={mark <= level ? "is-on" : undefined} />
      ))}
    </span>
  );
}
