/** @type {import("../router.mjs").Route[]} */
export const healthRoutes = [
  {
    method: "GET",
    path: "/api/health",
    // Health checks carry no headers at all, not even the client version.
    auth: "none",
    bare: true,
    handle: () => ({ status: "ok" }),
  },
];
