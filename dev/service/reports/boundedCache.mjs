// A cache that keeps the values of at most `limit` weight, dropping the least recently used
// first; the value just made stays even when it alone weighs more.

export class BoundedCache {
  /** @param {number} limit @param {(value: any) => number} weigh */
  constructor(limit, weigh) {
    this.limit = limit;
    this.weigh = weigh;
    this.weight = 0;
    /** @type {Map<unknown, any>} */
    this.values = new Map();
  }

  /** The value kept under the key, made and kept when there is none. */
  get(key, make) {
    if (this.values.has(key)) {
      const value = this.values.get(key);
      this.values.delete(key);
      this.values.set(key, value);
      return value;
    }
    const value = make();
    this.values.set(key, value);
    this.weight += this.weigh(value);
    for (const [oldKey, old] of this.values) {
      if (this.weight <= this.limit || oldKey === key) break;
      this.values.delete(oldKey);
      this.weight -= this.weigh(old);
    }
    return value;
  }
}
