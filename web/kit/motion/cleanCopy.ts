const FORM_CONTROLS = "input, select, textarea, button";

/**
 * A deep copy of an element that stands in for it on screen: it answers none of the queries
 * meant for the original (the attributes named, except ids on drawings, which their own
 * references need), and its form controls leave every group and form, so a copied radio
 * button never takes the check from the live one.
 */
export function cleanCopy<T extends Element>(
  element: T,
  dropped: readonly string[],
): T {
  const copy = element.cloneNode(true) as T;
  for (const node of [copy, ...copy.querySelectorAll("*")]) {
    for (const name of dropped) {
      if (name === "id" && node instanceof SVGElement) continue;
      node.removeAttribute(name);
    }
  }
  for (const control of [copy, ...copy.querySelectorAll(FORM_CONTROLS)]) {
    if (!control.matches(FORM_CONTROLS)) continue;
    control.removeAttribute("name");
    control.removeAttribute("checked");
    control.removeAttribute("form");
  }
  return copy;
}
