// Ports of the servers the browser tests start; every one listens on loopback only.
const port = (name: string, fallback: number) =>
  Number(process.env[name] ?? fallback);

export const webPort = port("PELK_E2E_WEB_PORT", 4517);
export const harnessPort = port("PELK_E2E_HARNESS_PORT", 4518);
const servicePort = port("PELK_E2E_SERVICE_PORT", 4631);

export const webUrl = `http://127.0.0.1:${webPort}`;
export const harnessUrl = `http://127.0.0.1:${harnessPort}/e2e/harness/index.html`;
/** Two instances of the development service, for failover. */
export const serviceUrls = [
  `http://127.0.0.1:${servicePort}`,
  `http://127.0.0.1:${servicePort + 1}`,
] as const;
/** Two development media servers beside them, for voice and its failover. */
export const mediaUrls = [
  `ws://127.0.0.1:${servicePort + 100}`,
  `ws://127.0.0.1:${servicePort + 101}`,
] as const;
