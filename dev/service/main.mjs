#!/usr/bin/env node
// Starts the development service: node dev/service/main.mjs [--port 8787] [--host 127.0.0.1]
import { readFileSync } from "node:fs";
import { parseArgs } from "node:util";
import { createService, DEFAULT_SECRET } from "./server.mjs";
import { isTimeZone, processTimeZone } from "./zonedTime.mjs";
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
    // PEM files: the service then speaks HTTPS (the desktop updater takes nothing else).
    "tls-cert": { type: "string" },
    "tls-key": { type: "string" },
    // The built web folder: the support console is served from it at /admin.
    web: { type: "string" },
    // The communities' time zone: weekly events repeat at the same local time in it.
    tz: { type: "string", default: processTimeZone() },
  },
});

const port = Number(values.port);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`pelk dev service: bad --port ${values.port}`);
  process.exit(2);
}

if (Boolean(values["tls-cert"]) !== Boolean(values["tls-key"])) {
  console.error("pelk dev service: --tls-cert and --tls-key go together");
  process.exit(2);
}
if (!isTimeZone(values.tz)) {
  console.error(`pelk dev service: unknown --tz ${values.tz}`);
  process.exit(2);
}

const tls = values["tls-cert"]
  ? {
      cert: readFileSync(values["tls-cert"]),
      key: readFileSync(values["tls-key"]),
    }
  : undefined;

const instance = createService({
  tls,
  webDir: values.web,
  timeZone: values.tz,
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
  console.log(
    `pelk dev service on ${tls ? "https" : "http"}://${shown}:${bound}`,
  );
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
