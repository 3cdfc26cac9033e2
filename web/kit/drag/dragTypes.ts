export const DRAG_THRESHOLD_PX = 4;
export const AUTOSCROLL_EDGE_PX = 32;
export const AUTOSCROLL_STEP_PX = 12;
export const DROP_ANIMATION_MS = 160;

export interface DragPoint {
  x: number;
  y: number;
}

/** What a drag carries, built by the source when the pointer goes down. */
export interface DragSpec {
  /** Only drop targets of the same scope count. */
  scope: string;
  /** Items carried; above 1 the card shows a count bubble. */
  count?: number;
  canDrop?: (key: string) => boolean;
  onRefused?: (key: string) => void;
  /** false refuses the drop. */
  onDrop: (key: string) => boolean | void;
  onOver?: (key: string | null, point: DragPoint) => void;
  onStart?: () => void;
  onEnd?: () => void;
}
