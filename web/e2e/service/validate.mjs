import { UUID } from "./ids.mjs";
import { fail } from "./http.mjs";

// Field rules are strict on purpose: a client that sends a wrong name, a wrong type or an
// extra field gets a 422 here, so the mistake fails a test instead of passing silently.

/**
 * @typedef {{ optional?: boolean, nullable?: boolean, check: (value: unknown) => string | null }} Rule
 */

/** @param {{min?: number, max?: number, optional?: boolean, nullable?: boolean, pattern?: RegExp}} [o] @returns {Rule} */
export function text({
  min = 1,
  max = 1000,
  optional = false,
  nullable = false,
  pattern,
} = {}) {
  return {
    optional,
    nullable,
    check: (v) => {
      if (typeof v !== "string") return "ожидается текст";
      if (v.trim().length < min) return `не короче ${min} символов`;
      if (v.length > max) return `не длиннее ${max} символов`;
      if (pattern && !pattern.test(v)) return "неверный формат";
      return null;
    },
  };
}

/** @param {{optional?: boolean, nullable?: boolean}} [o] */
export const uuid = (o = {}) => text({ ...o, max: 36, pattern: UUID });

export const email = () =>
  text({ max: 254, pattern: /^[^\s@]+@[^\s@]+\.[^\s@]+$/ });

/** @param {{min?: number, max?: number, optional?: boolean}} [o] @returns {Rule} */
export function integer({
  min = 0,
  max = Number.MAX_SAFE_INTEGER,
  optional = false,
} = {}) {
  return {
    optional,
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

/** @param {Record<string, Rule>} rules */
export function problemsOf(value, rules, where) {
  if (typeof value !== "object" || value === null || Array.isArray(value)) {
    return [{ loc: [where], msg: "ожидается объект" }];
  }
  const problems = [];
  for (const key of Object.keys(value)) {
    if (!(key in rules))
      problems.push({ loc: [where, key], msg: "лишнее поле" });
  }
  for (const [key, rule] of Object.entries(rules)) {
    const v = value[key];
    if (v === undefined) {
      if (!rule.optional)
        problems.push({ loc: [where, key], msg: "обязательное поле" });
      continue;
    }
    if (v === null && rule.nullable) continue;
    const problem = rule.check(v);
    if (problem) problems.push({ loc: [where, key], msg: problem });
  }
  return problems;
}

/** Throws 422 with the list of problems as the detail. @param {Record<string, Rule>} rules */
export function ensureFields(value, rules, where) {
  const problems = problemsOf(value, rules, where);
  if (problems.length > 0) throw fail(422, problems);
  return value;
}
