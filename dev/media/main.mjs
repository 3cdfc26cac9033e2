#!/usr/bin/env node
// Starts a development media server:
//   node dev/media/main.mjs [--port 7880] [--host 127.0.0.1] [--webhook URL]...
// The key pair it shares with the service comes from PELK_MEDIA_KEY / PELK_MEDIA_SECRET
// (or --key / --secret), with the development defaults when neither is set.
import { parseArgs } from "node:util";
import { DEV_MEDIA_KEY, DEV_MEDIA_SECRET } from "./devKeys.mjs";
import { createMediaServer } from "./server.mjs";

const { values } = parseArgs({
  options: {
    port: { type: "string", default: "7880" },
    host: { type: "string", default: "127.0.0.1" },
    key: {
      type: "string",
      default: process.env.PELK_MEDIA_KEY ?? DEV_MEDIA_KEY,
    },
    secret: {
      type: "string",
      default: process.env.PELK_MEDIA_SECRET ?? DEV_MEDIA_SECRET,
    },
    webhook: { type: "string", multiple: true, default: [] },
  },
});

const port = Number(values.port);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`pelk dev media: bad --port ${values.port}`);
  process.exit(2);
}

const instance = createMediaServer({
  key: values.key,
  secret: values.secret,
  webhooks: values.webhook,
});
try {
  const bound = await instance.listen(port, values.host);
  console.log(`pelk dev media server on ws://${values.host}:${bound}`);
} catch (error) {
  console.error(
    `pelk dev media: ${error instanceof Error ? error.message : error}`,
  );
  process.exit(1);
}

for (const signal of ["SIGINT", "SIGTERM"]) {
  process.on(signal, () => {
    instance.close().then(() => process.exit(0));
  });
}
