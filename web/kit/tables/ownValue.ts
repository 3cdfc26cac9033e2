// Values from the service ("color", "icon", "pelkin", …) are used as keys of our own
// tables. A plain `table[key]` would answer "constructor" or "__proto__" with something
// from the prototype; only the table's own entries count.
export function ownValue<T>(
  table: Readonly<Record<string, T>>,
  key: unknown,
): T | undefined {
  return typeof key === "string" &&
    Object.prototype.hasOwnProperty.call(table, key)
    ? table[key]
    : undefined;
}
