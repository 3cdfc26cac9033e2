#!/usr/bin/env node
// Starts the development service: node web/e2e/service/main.mjs [--port 8787] [--host 127.0.0.1]
import { parseArgs } from "node:util";
import { createService, DEFAULT_SECRET } from "./server.mjs";
import { DEV_MEDIA_KEY, DEV_MEDIA_SECRET } from "../media/devKeys.mjs";

const { values } = parseArgs({
  options: {
    port: { type: "string", default: "8787" },
    host: { type: "string", default: "127.0.0.1" },
    secret: {
      type: "string",
      default: process.env.PELK_DEV_SECRET ?? DEFAULT_SECRET,
    },
    // The media servers voice channels run on, in failover order.
    media: { type: "string", multiple: true, default: [] },
    "media-key": {
      type: "string",
      default: process.env.PELK_MEDIA_KEY ?? DEV_MEDIA_KEY,
    },
    "media-secret": {
      type: "string",
      default: process.env.PELK_MEDIA_SECRET ?? DEV_MEDIA_SECRET,
    },
  },
});

const port = Number(values.port);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`pelk dev service: bad --port ${values.port}`);
  process.exit(2);
}

const instance = createService({
  secret: values.secret,
  media: {
    urls: values.media,
    key: values["media-key"],
    secret: values["media-secret"],
  },
});
try {
  const bound = await instance.listen(port, values.host);
  const shown = values.host.includes(":") ? `[${values.host}]` : values.host;
  console.log(`pelk dev service on http://${shown}:${bound}`);
} catch (error) {
  console.error(
    `pelk dev service: ${error instanceof Error ? error.message : error}`,
  );
  process.exit(1);
}

for (const signal of ["SIGINT", "SIGTERM"]) {
  process.on(signal, () => {
    instance.close().then(() => process.exit(0));
  });
}
