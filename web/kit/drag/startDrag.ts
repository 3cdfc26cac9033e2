import { movementEnabled } from "../motion/motion";
import { autoScroll } from "./autoScroll";
import { buildDragCard } from "./dragCard";
import {
  DRAG_THRESHOLD_PX,
  DROP_ANIMATION_MS,
  type DragPoint,
  type DragSpec,
} from "./dragTypes";
import { hitTest } from "./dropTarget";
import { swallowNextClick } from "./swallowClick";

/** The drag in progress, if any: all the page may do with it is call it off. */
export let activeDrag: { cancel: () => void } | null = null;

type Outcome = "dropped" | "cancelled";

const pointOf = (event: PointerEvent): DragPoint => ({
  x: event.clientX,
  y: event.clientY,
});

class Drag {
  private readonly pointerId: number;
  private readonly from: DragPoint;
  private point: DragPoint;
  private readonly box: DOMRect;
  private started = false;
  private ended = false;
  private card: HTMLElement | null = null;
  private key: string | null = null;
  private frame = 0;
  readonly handle = { cancel: () => this.finish("cancelled") };

  constructor(
    event: PointerEvent,
    private readonly source: HTMLElement,
    private readonly spec: DragSpec,
  ) {
    this.pointerId = event.pointerId;
    this.from = pointOf(event);
    this.point = this.from;
    this.box = source.getBoundingClientRect();
    this.listen(true);
  }

  // Escape is heard in the capture phase, before anything else on the page.
  private listen(on: boolean): void {
    const table: [EventTarget, string, (event: never) => void, boolean][] = [
      [window, "pointermove", this.onMove, false],
      [window, "pointerup", this.onUp, false],
      [window, "pointercancel", this.onCancel, false],
      [window, "keydown", this.onKey, true],
      [window, "blur", this.onBlur, false],
      [document, "selectstart", this.onSelectStart, false],
    ];
    for (const [target, type, listener, capture] of table) {
      if (on) target.addEventListener(type, listener as EventListener, capture);
      else target.removeEventListener(type, listener as EventListener, capture);
    }
  }

  // Whatever a callback throws, the drag still ends: otherwise the grabbing cursor and
  // the listeners would outlive it.
  private guarded(step: () => void): void {
    try {
      step();
    } catch (error) {
      this.finish("cancelled");
      throw error;
    }
  }

  private readonly onMove = (event: PointerEvent) => {
    if (event.pointerId !== this.pointerId) return;
    this.point = pointOf(event);
    this.guarded(() => {
      if (!this.started) {
        const moved = Math.hypot(
          this.point.x - this.from.x,
          this.point.y - this.from.y,
        );
        if (moved < DRAG_THRESHOLD_PX) return;
        this.start();
      }
      this.schedule();
    });
  };

  private start(): void {
    this.started = true;
    document.body.classList.add("is-dragging");
    window.getSelection()?.removeAllRanges();
    this.card = buildDragCard(this.source, this.box, this.spec.count);
    this.spec.onStart?.();
  }

  private schedule(): void {
    if (this.frame || this.ended) return;
    this.frame = requestAnimationFrame(() => {
      this.frame = 0;
      this.guarded(() => this.step(true));
    });
  }

  // One frame: the card follows, the target under the pointer is told, lists scroll.
  private step(scroll: boolean): void {
    const { x, y } = this.point;
    if (this.card)
      this.card.style.transform = `translate(${x - this.from.x}px, ${y - this.from.y}px)`;
    const hit = hitTest(this.point, this.spec.scope);
    if (hit.key !== this.key) {
      this.key = hit.key;
      this.spec.onOver?.(hit.key, this.point);
    }
    if (scroll && autoScroll(hit.under, this.point)) this.schedule();
  }

  private readonly onUp = (event: PointerEvent) => {
    if (event.pointerId !== this.pointerId) return;
    if (!this.started) {
      this.finish("cancelled");
      return;
    }
    this.point = pointOf(event);
    cancelAnimationFrame(this.frame);
    this.frame = 0;
    this.guarded(() => {
      this.step(false);
      this.finish(this.decide());
    });
  };

  private decide(): Outcome {
    const { key, spec } = this;
    if (key === null) return "cancelled";
    if (spec.canDrop && !spec.canDrop(key)) {
      spec.onRefused?.(key);
      return "cancelled";
    }
    return spec.onDrop(key) === false ? "cancelled" : "dropped";
  }

  private readonly onCancel = (event: PointerEvent) => {
    if (event.pointerId === this.pointerId) this.finish("cancelled");
  };

  private readonly onBlur = () => this.finish("cancelled");

  // Escape belongs to the drag only once it runs; before that a dialog underneath gets it.
  private readonly onKey = (event: KeyboardEvent) => {
    if (event.key !== "Escape" || !this.started) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    this.finish("cancelled");
  };

  private readonly onSelectStart = (event: Event) => {
    if (this.started) event.preventDefault();
  };

  finish(outcome: Outcome): void {
    if (this.ended) return;
    this.ended = true;
    this.listen(false);
    cancelAnimationFrame(this.frame);
    if (activeDrag === this.handle) activeDrag = null;
    this.dropCard(outcome);
    if (!this.started) return;
    document.body.classList.remove("is-dragging");
    swallowNextClick();
    this.spec.onEnd?.();
  }

  private dropCard(outcome: Outcome): void {
    const card = this.card;
    if (!card) return;
    card.classList.add(outcome === "dropped" ? "is-dropped" : "is-cancelled");
    if (movementEnabled()) setTimeout(() => card.remove(), DROP_ANIMATION_MS);
    else card.remove();
  }
}

/** Prepares a drag from a pressed source; it starts once the pointer moves far enough. */
export function startDrag(
  event: PointerEvent,
  source: HTMLElement,
  spec: DragSpec,
): void {
  activeDrag?.cancel();
  activeDrag = new Drag(event, source, spec).handle;
}
