import { checkHealth, type HealthCheck } from "./health";

const PREFERENCE_WAIT_MS = 1500;

// Earlier bases are preferred: a later healthy base wins only once every earlier one has
// answered unhealthy, or after a short wait for the slow earlier ones.
export function pickHealthyBase(
  bases: readonly string[],
  check: HealthCheck = checkHealth,
  wait = PREFERENCE_WAIT_MS,
): Promise<string | null> {
  if (bases.length === 0) return Promise.resolve(null);
  return new Promise((resolve) => {
    const healthy: (boolean | undefined)[] = bases.map(() => undefined);
    let settled = false;
    let timer: ReturnType<typeof setTimeout> | undefined;

    const finish = (base: string | null) => {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      resolve(base);
    };
    const earliestHealthy = () =>
      bases.find((_, i) => healthy[i] === true) ?? null;

    const scan = () => {
      for (let i = 0; i < bases.length; i++) {
        if (healthy[i] === true) return finish(bases[i]);
        if (healthy[i] === undefined) {
          const laterHealthy = healthy.slice(i + 1).includes(true);
          if (laterHealthy && timer === undefined)
            timer = setTimeout(() => finish(earliestHealthy()), wait);
          return;
        }
      }
      finish(null);
    };

    bases.forEach((base, i) => {
      Promise.resolve()
        .then(() => check(base))
        .then(
          (ok) => ok === true,
          () => false,
        )
        .then((ok) => {
          healthy[i] = ok;
          scan();
        });
    });
  });
}
