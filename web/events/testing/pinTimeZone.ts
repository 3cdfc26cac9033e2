import { afterAll } from "vitest";

/**
 * Local-time texts depend on the zone: a suite pins it so that its literal times mean the same
 * wherever it runs (Node follows a changed TZ at once), and puts the machine's back after.
 */
export function pinTimeZone(zone: string): void {
  const machineZone = process.env.TZ;
  process.env.TZ = zone;
  afterAll(() => {
    if (machineZone === undefined) delete process.env.TZ;
    else process.env.TZ = machineZone;
  });
}
