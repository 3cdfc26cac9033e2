import { codePoints, text } from "./validate.mjs";

// Field rules beyond the basic ones, and the one rule of each limit the client shares with
// the service (a message's length, a channel's user limit, a name's length).

/** What the composer allows: 2000 characters, counted as it counts them. */
export const messageBody = () => text({ max: 2000 });

/** A channel's or a community's name. */
export const nameField = ({ optional = false } = {}) =>
  text({ max: 64, optional });

/** 0 is no limit; a limit is 1 to 500 people, as the limit dialog accepts. */
/** @returns {import("./validate.mjs").Rule} */
export const userLimit = ({ optional = false } = {}) => ({
  optional,
  check: (v) =>
    Number.isInteger(v) && v >= 0 && v <= 500
      ? null
      : "число от 1 до 500, 0 — без лимита",
});

/** @returns {import("./validate.mjs").Rule} */
export function bool({ optional = false } = {}) {
  return {
    optional,
    check: (v) => (typeof v === "boolean" ? null : "ожидается да или нет"),
  };
}

/** @param {readonly (string | number)[]} values @returns {import("./validate.mjs").Rule} */
export function oneOf(values, { optional = false, nullable = false } = {}) {
  return {
    optional,
    nullable,
    check: (v) =>
      values.includes(/** @type {string | number} */ (v))
        ? null
        : `одно из: ${values.join(", ")}`,
  };
}

/** A custom status's text, counted as the dialog counts it. */
const MAX_ACTIVITY_TEXT = 60;

/** A custom status {text, icon, until}. @returns {import("./validate.mjs").Rule} */
export function activity({ optional = false, nullable = false } = {}) {
  return {
    optional,
    nullable,
    check: (v) => {
      if (typeof v !== "object" || v === null || Array.isArray(v))
        return "ожидается объект";
      const keys = Object.keys(v).sort().join(",");
      if (keys !== "icon,text,until") return "ожидаются поля text, icon, until";
      if (typeof v.text !== "string" || codePoints(v.text) > MAX_ACTIVITY_TEXT)
        return `text: текст до ${MAX_ACTIVITY_TEXT} символов`;
      if (v.icon !== null && typeof v.icon !== "string")
        return "icon: текст или null";
      if (v.until !== null && Number.isNaN(Date.parse(v.until)))
        return "until: время или null";
      return null;
    },
  };
}

/** @returns {import("./validate.mjs").Rule} */
export function idList({ max = 50 } = {}) {
  return {
    check: (v) =>
      Array.isArray(v) &&
      v.length <= max &&
      v.every((x) => typeof x === "string" && x.length <= 36)
        ? null
        : `ожидается список id, не больше ${max}`,
  };
}

/** A share in per cent, fractions allowed. @returns {import("./validate.mjs").Rule} */
export const percent = () => ({
  check: (v) =>
    typeof v === "number" && Number.isFinite(v) && v >= 0 && v <= 100
      ? null
      : "число от 0 до 100",
});
