import {
  createElement,
  useCallback,
  useRef,
  type HTMLAttributes,
  type ReactNode,
  type Ref,
} from "react";
import { useLeaveGhost } from "./leaveGhost";

type LeaveGhostProps = HTMLAttributes<HTMLElement> & {
  as?: keyof HTMLElementTagNameMap;
  children?: ReactNode;
  /** The caller's own hold on the element, besides the ghost's. */
  ref?: Ref<HTMLElement>;
};

function assign<T>(ref: Ref<T> | undefined, value: T | null): void {
  if (typeof ref === "function") ref(value);
  else if (ref) ref.current = value;
}

export function LeaveGhost({
  as = "span",
  children,
  ref: outer,
  ...rest
}: LeaveGhostProps) {
  const own = useRef<HTMLElement | null>(null);
  useLeaveGhost(own);
  const ref = useCallback(
    (node: HTMLElement | null) => {
      own.current = node;
      assign(outer, node);
    },
    [outer],
  );
  return createElement(as, { ...rest, ref }, children);
}
