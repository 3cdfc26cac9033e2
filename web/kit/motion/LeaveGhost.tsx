import {
  createElement,
  useRef,
  type HTMLAttributes,
  type ReactNode,
} from "react";
import { useLeaveGhost } from "./leaveGhost";

type LeaveGhostProps = HTMLAttributes<HTMLElement> & {
  as?: keyof HTMLElementTagNameMap;
  children?: ReactNode;
};

export function LeaveGhost({
  as = "span",
  children,
  ...rest
}: LeaveGhostProps) {
  const ref = useRef<HTMLElement | null>(null);
  useLeaveGhost(ref);
  return createElement(as, { ...rest, ref }, children);
}
