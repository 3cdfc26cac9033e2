// Test helper: a WebSocket stand-in the test opens, feeds and closes by hand.

export class FakeWebSocket {
  static readonly CONNECTING = 0;
  static readonly OPEN = 1;
  static readonly CLOSING = 2;
  static readonly CLOSED = 3;

  readyState = FakeWebSocket.CONNECTING;
  readonly sent: string[] = [];
  onopen: (() => void) | null = null;
  onmessage: ((event: { data: string }) => void) | null = null;
  onclose: ((event: { code: number; reason: string }) => void) | null = null;
  closedByClient = false;

  constructor(readonly url: string) {}

  send(text: string) {
    if (this.readyState !== FakeWebSocket.OPEN) throw new Error("not open");
    this.sent.push(text);
  }

  close() {
    this.closedByClient = true;
    this.serverClose(1005);
  }

  /** The service accepts the connection. */
  open() {
    this.readyState = FakeWebSocket.OPEN;
    this.onopen?.();
  }

  /** The service sends one frame: an event object, or any raw text. */
  push(event: unknown) {
    this.onmessage?.({
      data: typeof event === "string" ? event : JSON.stringify(event),
    });
  }

  serverClose(code: number, reason = "") {
    if (this.readyState === FakeWebSocket.CLOSED) return;
    this.readyState = FakeWebSocket.CLOSED;
    this.onclose?.({ code, reason });
  }
}

/** Every socket created, newest last; installs the class as the page's WebSocket. */
export function fakeSockets() {
  const made: FakeWebSocket[] = [];
  const create = (url: string) => {
    const socket = new FakeWebSocket(url);
    made.push(socket);
    return socket as unknown as WebSocket;
  };
  return { made, create, last: () => made[made.length - 1] };
}
