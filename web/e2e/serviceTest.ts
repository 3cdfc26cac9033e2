import { test as base } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";

// Service-level tests: every test starts from the seed, and the people it connects (with a
// realtime socket each) are disconnected when it ends.

export type ServiceClient = Awaited<ReturnType<typeof connectAs>>;

export const serviceTest = base.extend<{
  client: (who: typeof seeded.alice) => Promise<ServiceClient>;
}>({
  client: async ({ request }, use) => {
    await resetServices(request);
    const open: ServiceClient[] = [];
    await use(async (who) => {
      const connected = await connectAs(request, serviceUrls[0], who);
      open.push(connected);
      return connected;
    });
    for (const connected of open) connected.close();
  },
});
