import { createHash } from "node:crypto";
import { WebhookEvent } from "@livekit/protocol";
import { AccessToken } from "livekit-server-sdk";

// Tells the service who came and went, the way a media server reports to its backend: a
// JSON event, signed by a token that carries the body's SHA-256. Events leave one at a time,
// in the order they happened, so a "left" never overtakes the "joined" before it.

const SEND_LIMIT_MS = 3000;

/**
 * @param {{urls: string[], key: string, secret: string, log: (line: string) => void}} options
 */
export function createWebhookSender({ urls, key, secret, log }) {
  let queue = Promise.resolve();
  let counter = 0;

  async function post(url, body, authorization) {
    try {
      const response = await fetch(url, {
        method: "POST",
        headers: {
          "Content-Type": "application/webhook+json",
          Authorization: authorization,
        },
        body,
        signal: AbortSignal.timeout(SEND_LIMIT_MS),
      });
      if (!response.ok) log(`webhook ${url} answered ${response.status}`);
    } catch (error) {
      log(
        `webhook ${url} failed: ${error instanceof Error ? error.message : error}`,
      );
    }
  }

  async function deliver(fields) {
    counter += 1;
    const event = new WebhookEvent({
      ...fields,
      id: `EV_${Date.now().toString(36)}${counter}`,
      createdAt: BigInt(Math.floor(Date.now() / 1000)),
    });
    const body = event.toJsonString();
    const token = new AccessToken(key, secret);
    token.sha256 = createHash("sha256").update(body).digest("base64");
    const authorization = await token.toJwt();
    await Promise.all(urls.map((url) => post(url, body, authorization)));
  }

  return {
    /** @param {ConstructorParameters<typeof WebhookEvent>[0]} fields */
    send(fields) {
      if (urls.length === 0) return;
      queue = queue.then(() => deliver(fields));
    },
    /** Resolves once every event sent so far was delivered or given up. */
    flushed() {
      return queue;
    },
  };
}
