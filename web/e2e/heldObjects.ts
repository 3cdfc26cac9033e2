import type { Page } from "@playwright/test";

/**
 * How many objects of each kind (a constructor's name) the page holds, in the document or
 * not. The DevTools protocol's object query collects garbage first, so what it counts is
 * what something keeps. The query also finds the prototypes of the kind's subclasses (a
 * `GainNode.prototype` is an `AudioNode` to it), which the engine makes the first time the
 * page uses such an interface: those are left out, only instances count. `only` narrows a
 * kind to the instances a predicate (a function's source, run in the page) accepts.
 */
export async function heldObjects<Kind extends string>(
  page: Page,
  kinds: readonly Kind[],
  only: Partial<Record<Kind, string>> = {},
): Promise<Record<Kind, number>> {
  const cdp = await page.context().newCDPSession(page);
  const objectGroup = "held";
  try {
    const counts = {} as Record<Kind, number>;
    for (const kind of kinds) {
      const { result } = await cdp.send("Runtime.evaluate", {
        expression: `${kind}.prototype`,
        objectGroup,
      });
      const { objects } = await cdp.send("Runtime.queryObjects", {
        prototypeObjectId: result.objectId!,
        objectGroup,
      });
      const { result: length } = await cdp.send("Runtime.callFunctionOn", {
        objectId: objects.objectId!,
        functionDeclaration: `function () { return this.filter((o) => !Object.hasOwn(o, 'constructor')).filter(${only[kind] ?? "() => true"}).length; }`,
        returnByValue: true,
      });
      counts[kind] = length.value as number;
    }
    await cdp.send("Runtime.releaseObjectGroup", { objectGroup });
    return counts;
  } finally {
    await cdp.detach();
  }
}

/** The kinds of which `now` holds more than `before`, as "kind: before -> now". */
export function grownKinds<Kind extends string>(
  before: Record<Kind, number>,
  now: Record<Kind, number>,
): string[] {
  return (Object.keys(before) as Kind[])
    .filter((kind) => now[kind] > before[kind])
    .map((kind) => `${kind}: ${before[kind]} -> ${now[kind]}`);
}
