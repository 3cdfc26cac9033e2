import { useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { MOTION_MS, motionEnabled } from "./motion";

interface SwapProps {
  state: unknown;
  children?: ReactNode;
  className?: string;
  back?: boolean;
}

export function Swap({ state, children, className, back = false }: SwapProps) {
  const shownState = useRef(state);
  const shownChildren = useRef(children);
  // A new generation remounts the incoming span so its entering animation restarts.
  const [generation, setGeneration] = useState(0);
  const [outgoing, setOutgoing] = useState<{ node: ReactNode } | null>(null);

  // Reads the children of the previous commit, so it has to run before the effect
  // below records the new ones.
  useLayoutEffect(() => {
    if (Object.is(shownState.current, state)) return;
    shownState.current = state;
    if (!motionEnabled()) {
      setOutgoing(null);
      return;
    }
    setGeneration((g) => g + 1);
    setOutgoing({ node: shownChildren.current });
    const timer = setTimeout(() => setOutgoing(null), MOTION_MS);
    return () => clearTimeout(timer);
  }, [state]);

  useLayoutEffect(() => {
    shownChildren.current = children;
  });

  const classes = ["swap", back && "is-back", className]
    .filter(Boolean)
    .join(" ");
  return (
    <span className={classes}>
      {outgoing && (
        <span key={`old-${generation}`} className="swap-old" aria-hidden="true">
          {outgoing.node}
        </span>
      )}
      <span key={`now-${generation}`} className="swap-now">
        {children}
      </span>
    </span>
  );
}
