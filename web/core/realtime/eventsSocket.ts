import { OUTDATED_CLOSE_CODE, setClientOutdated } from "../api/outdated";
import type { ServerSwitcher } from "../api/serverSwitcher";
import { logEvent } from "../journal/journal";
import { backoffDelay } from "./backoff";

export const PING_MS = 25000;
// WebSocket.OPEN, spelled out so the class needs no page global to ask.
const OPEN = 1;
export const AUTH_LOST_CLOSE_CODE = 4401;

/** What the socket needs of the API client: the address and base of the moment, and failover. */
export interface SocketServer {
  readonly base: string;
  readonly server: Pick<ServerSwitcher, "recheck">;
  eventsUrl(): string;
}

export interface EventsSocketHooks {
  /** The socket is open; attempt > 0 after a reconnect. */
  opened(attempt: number): void;
  frame(text: string): void;
  closed(): void;
  authLost(): void;
}

export type CreateSocket = (url: string) => WebSocket;

/**
 * The one realtime connection: it pings while open and reconnects with a growing random wait,
 * except when the service signed the user out or called this client outdated.
 */
export class EventsSocket {
  private socket: WebSocket | null = null;
  private attempt = 0;
  private stopped = true;
  private ping: ReturnType<typeof setInterval> | null = null;
  private retry: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly server: SocketServer,
    private readonly hooks: EventsSocketHooks,
    private readonly create: CreateSocket = (url) => new WebSocket(url),
    private readonly random: () => number = Math.random,
  ) {}

  get isOpen(): boolean {
    return this.socket?.readyState === OPEN;
  }

  start(): void {
    if (!this.stopped) return;
    this.stopped = false;
    this.attempt = 0;
    this.connect();
  }

  stop(): void {
    this.stopped = true;
    if (this.retry !== null) clearTimeout(this.retry);
    this.retry = null;
    this.stopPing();
    const socket = this.socket;
    this.socket = null;
    socket?.close();
  }

  /** Sends a text frame when open; false when it could not be sent. */
  send(text: string): boolean {
    if (!this.isOpen) return false;
    this.socket!.send(text);
    return true;
  }

  private connect(): void {
    const base = this.server.base;
    const socket = this.create(this.server.eventsUrl());
    this.socket = socket;
    socket.onopen = () => {
      if (this.socket !== socket) return;
      logEvent("events.open", { attempt: this.attempt, base });
      const attempt = this.attempt;
      this.attempt = 0;
      this.stopPing();
      this.ping = setInterval(() => this.send("ping"), PING_MS);
      this.hooks.opened(attempt);
    };
    socket.onmessage = (message: MessageEvent) => {
      if (this.socket === socket && typeof message.data === "string")
        this.hooks.frame(message.data);
    };
    socket.onclose = (event: CloseEvent) => this.closed(socket, event, base);
  }

  private closed(socket: WebSocket, event: CloseEvent, base: string): void {
    const stopped = this.stopped || this.socket !== socket;
    logEvent("events.close", {
      code: event.code,
      ...(event.reason ? { reason: event.reason } : {}),
      attempt: this.attempt,
      stopped,
    });
    if (this.socket === socket) this.socket = null;
    this.stopPing();
    this.hooks.closed();
    if (stopped) return;
    if (event.code === AUTH_LOST_CLOSE_CODE) return this.hooks.authLost();
    if (event.code === OUTDATED_CLOSE_CODE) return setClientOutdated();
    const wait = backoffDelay(this.attempt, this.random);
    this.attempt += 1;
    this.retry = setTimeout(() => {
      this.retry = null;
      void this.server.server
        .recheck(base)
        .catch(() => undefined)
        .then(() => {
          if (!this.stopped) this.connect();
        });
    }, wait);
  }

  private stopPing(): void {
    if (this.ping !== null) clearInterval(this.ping);
    this.ping = null;
  }
}
