// What the voice growth benches put Alice's call through: Vera leaving and joining again every
// half minute, Boris writing into the text channel every second (`poster`), both, or neither.
import { sleep } from "../../web/e2e/desktop/harness.mjs";

export const SUSPECTS = {
  both: { rejoins: true, messages: true },
  rejoins: { rejoins: true, messages: false },
  messages: { rejoins: false, messages: true },
  none: { rejoins: false, messages: false },
};

const REJOIN_EVERY_MS = 30_000;

/**
 * Vera's visits, one every half minute from `started` on. They run beside the caller's
 * readings, so that a slow leave or join on a loaded machine holds up no reading: count()
 * tells how many so far, failure() the error that ended them, stop() ends them once the visit
 * under way is over (and throws that error, if any).
 */
export function visitsFrom(people, started) {
  let count = 0;
  let stopped = false;
  let failure = null;
  const running = (async () => {
    let next = started + REJOIN_EVERY_MS;
    while (!stopped) {
      if (Date.now() >= next) {
        await people.leaveAndRejoin("vera");
        count += 1;
        next = Math.max(next + REJOIN_EVERY_MS, Date.now());
      }
      await sleep(250);
    }
  })();
  running.catch((error) => (failure = error));
  return {
    count: () => count,
    failure: () => failure,
    stop() {
      stopped = true;
      return running;
    },
  };
}
