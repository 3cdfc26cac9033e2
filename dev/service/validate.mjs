import { UUID } from "./ids.mjs";
import { fail } from "./http.mjs";
import { labelOf } from "./fieldLabels.mjs";

// A request is read through its route's field rules. Only the fields the rules name are
// taken, each as the request's own key (so "constructor" or "__proto__" is never a field),
// into a fresh record; other fields are ignored, as a service does for newer clients. A
// missing field, a wrong type or a wrong size answers 422 with one text naming the field as
// the client shows it, because the client shows a text detail and nothing else.

/**
 * @typedef {{ optional?: boolean, nullable?: boolean, label?: string,
 *   check: (value: unknown) => string | null }} Rule
 */

/** Length as a person counts it, and as the composer does: an emoji is one character. */
export const codePoints = (value) => [...value].length;

// After "длиннее" and "короче" the noun takes the genitive: "1 символа", "64 символов".
const characters = (n) =>
  n % 10 === 1 && n % 100 !== 11 ? "символа" : "символов";

/** @param {{min?: number, max?: number, optional?: boolean, nullable?: boolean, pattern?: RegExp, label?: string}} [o] @returns {Rule} */
export function text({
  min = 1,
  max = 1000,
  optional = false,
  nullable = false,
  pattern,
  label,
} = {}) {
  return {
    optional,
    nullable,
    label,
    check: (v) => {
      if (typeof v !== "string") return "ожидается текст";
      const length = codePoints(v.trim());
      if (min > 0 && length === 0) return "не может быть пустым";
      if (length < min) return `не короче ${min} ${characters(min)}`;
      if (length > max) return `не длиннее ${max} ${characters(max)}`;
      if (pattern && !pattern.test(v)) return "неверный формат";
      return null;
    },
  };
}

/** @param {{optional?: boolean, nullable?: boolean, label?: string}} [o] */
export const uuid = (o = {}) => text({ ...o, max: 36, pattern: UUID });

export const email = () =>
  text({ max: 254, pattern: /^[^\s@]+@[^\s@]+\.[^\s@]+$/ });

/** @param {{min?: number, max?: number, optional?: boolean, label?: string}} [o] @returns {Rule} */
export function integer({
  min = 0,
  max = Number.MAX_SAFE_INTEGER,
  optional = false,
  label,
} = {}) {
  return {
    optional,
    label,
    check: (v) =>
      Number.isInteger(v) && v >= min && v <= max
        ? null
        : `целое число от ${min} до ${max}`,
  };
}

/** A number written in a query: digits only. @param {{min?: number, max?: number, optional?: boolean}} [o] */
export function digits(o = {}) {
  const inner = integer(o);
  return {
    ...inner,
    check: (v) =>
      typeof v === "string" && /^\d+$/.test(v)
        ? inner.check(Number(v))
        : "ожидается число",
  };
}

const isRecord = (value) =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/**
 * The first problem of a request's fields as the text the client shows, or null.
 * @param {Record<string, Rule>} rules
 */
export function problemOf(value, rules) {
  for (const [key, rule] of Object.entries(rules)) {
    const v = Object.hasOwn(value, key) ? value[key] : undefined;
    const name = rule.label ?? labelOf(key);
    if (v === undefined) {
      if (!rule.optional) return `${name}: обязательное поле`;
      continue;
    }
    if (v === null && rule.nullable) continue;
    const problem = rule.check(v);
    if (problem) return `${name}: ${problem}`;
  }
  return null;
}

/**
 * The fields the rules name, read from the request's own keys into a fresh record; throws
 * 422 with the first problem. `where` names the whole ("Тело запроса", "Параметры запроса").
 * @param {Record<string, Rule>} rules
 */
export function ensureFields(value, rules, where) {
  if (!isRecord(value)) throw fail(422, `${where}: ожидается объект`);
  const problem = problemOf(value, rules);
  if (problem) throw fail(422, problem);
  const fields = {};
  for (const key of Object.keys(rules))
    if (Object.hasOwn(value, key) && value[key] !== undefined)
      fields[key] = value[key];
  return fields;
}
