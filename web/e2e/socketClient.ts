import { expect, type APIRequestContext } from "@playwright/test";
import WebSocket from "ws";

// Test helper: a signed-in account of the development service with its realtime socket,
// collecting every event it hears.

export interface SocketEventSeen {
  type: string;
  data: Record<string, unknown>;
}

export async function connectAs(
  request: APIRequestContext,
  base: string,
  who: { email: string; password: string },
) {
  const answer = await request.post(`${base}/api/auth/login`, {
    headers: { "X-Client-Version": "0.22.1" },
    data: who,
  });
  expect(answer.status()).toBe(200);
  const { token, user } = await answer.json();
  const socket = new WebSocket(
    `${base.replace(/^http/, "ws")}/api/ws?token=${encodeURIComponent(token)}&v=0.22.1`,
  );
  const events: SocketEventSeen[] = [];
  let closeCode: number | null = null;
  socket.on("message", (raw) => events.push(JSON.parse(String(raw))));
  socket.on("close", (code) => (closeCode = code));
  await new Promise((resolve, reject) => {
    socket.once("open", resolve);
    socket.once("error", reject);
  });
  const headers = {
    "X-Client-Version": "0.22.1",
    Authorization: `Bearer ${token}`,
  };
  return {
    id: user.id as string,
    headers,
    /** An API call as this account: the status and the parsed answer (null when empty). */
    async call(method: string, path: string, data?: unknown) {
      const answer = await request.fetch(`${base}${path}`, {
        method,
        headers,
        data,
      });
      const text = await answer.text();
      return {
        status: answer.status(),
        body: text ? JSON.parse(text) : null,
      };
    },
    socket,
    events,
    closeCode: () => closeCode,
    /** The events of a type heard so far, waiting until there is at least one. */
    async heard(type: string) {
      await expect
        .poll(() => events.filter((e) => e.type === type).length)
        .toBeGreaterThan(0);
      return events.filter((e) => e.type === type);
    },
    close: () => socket.close(),
  };
}
