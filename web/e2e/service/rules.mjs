// Field rules the first routes did not need; same shape as those in validate.mjs.

/** @returns {import("./validate.mjs").Rule} */
export function bool({ optional = false } = {}) {
  return {
    optional,
    check: (v) => (typeof v === "boolean" ? null : "ожидается да или нет"),
  };
}

/** @param {readonly string[]} values @returns {import("./validate.mjs").Rule} */
export function oneOf(values, { optional = false, nullable = false } = {}) {
  return {
    optional,
    nullable,
    check: (v) =>
      values.includes(/** @type {string} */ (v))
        ? null
        : `одно из: ${values.join(", ")}`,
  };
}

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
      if (typeof v.text !== "string" || v.text.length > 128)
        return "text: текст до 128 символов";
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
