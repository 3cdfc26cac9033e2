// Heights of a long list's rows, estimated until measured, with the offsets a virtualised
// list needs: where a row starts and which row a scroll position falls on. A Fenwick tree
// keeps both logarithmic, so a journal of a million rows stays quick to scroll.

export class RowHeights {
  private readonly heights: Float64Array;
  private readonly tree: Float64Array;

  constructor(
    readonly count: number,
    estimate: number,
  ) {
    this.heights = new Float64Array(count).fill(estimate);
    this.tree = new Float64Array(count + 1);
    for (let i = 1; i <= count; i++) {
      this.tree[i]! += estimate;
      const parent = i + (i & -i);
      if (parent <= count) this.tree[parent]! += this.tree[i]!;
    }
  }

  /** Takes a measured height; false when the row already had it. */
  set(index: number, height: number): boolean {
    const change = height - this.heights[index]!;
    if (change === 0) return false;
    this.heights[index] = height;
    for (let i = index + 1; i <= this.count; i += i & -i)
      this.tree[i]! += change;
    return true;
  }

  /** The height of the rows before `index`. */
  offsetOf(index: number): number {
    let sum = 0;
    for (let i = index; i > 0; i -= i & -i) sum += this.tree[i]!;
    return sum;
  }

  get total(): number {
    return this.offsetOf(this.count);
  }

  /** The row that the point `offset` below the top falls on (the last one past the end). */
  indexAt(offset: number): number {
    let index = 0;
    let rest = offset;
    for (
      let step = 2 ** Math.floor(Math.log2(this.count || 1));
      step > 0;
      step >>= 1
    ) {
      const next = index + step;
      if (next <= this.count && this.tree[next]! <= rest) {
        index = next;
        rest -= this.tree[next]!;
      }
    }
    return Math.max(0, Math.min(index, this.count - 1));
  }
}

/** Rows drawn beyond each edge of the view, so that a short scroll shows no gap. */
const OVERSCAN = 8;
/** However tall the view and short the rows, no more are drawn at once. */
export const MAX_DRAWN_ROWS = 160;

/** The rows to draw, [start, end), for a view of `height` scrolled to `top`. */
export function drawnRows(
  heights: RowHeights,
  top: number,
  height: number,
): { start: number; end: number } {
  if (heights.count === 0) return { start: 0, end: 0 };
  const start = Math.max(0, heights.indexAt(top) - OVERSCAN);
  const end = Math.min(
    heights.count,
    heights.indexAt(top + height) + 1 + OVERSCAN,
    start + MAX_DRAWN_ROWS,
  );
  return { start, end };
}
