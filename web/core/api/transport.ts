import { logEvent } from "../journal/journal";
import {
  ApiError,
  BAD_ANSWER_TEXT,
  httpErrorText,
  UNREACHABLE_TEXT,
  type ApiErrorBody,
} from "./apiError";
import { setClientOutdated } from "./outdated";
import { journalPath } from "./paths";
import { ServerSwitcher } from "./serverSwitcher";
import { CLIENT_VERSION } from "./version";

export type HttpMethod = "GET" | "POST" | "PUT" | "PATCH" | "DELETE";

const NOT_JSON = Symbol("not JSON");
type Parsed = unknown | typeof NOT_JSON;

function headersFor(
  body: unknown,
  token: string | null,
): Record<string, string> {
  // Every call reads a JSON answer; a path that can also give bytes gives them only to
  // callers that do not ask for JSON.
  const headers: Record<string, string> = {
    Accept: "application/json",
    "X-Client-Version": CLIENT_VERSION,
  };
  if (body !== undefined) {
    headers["Content-Type"] =
      body instanceof Blob
        ? body.type || "application/octet-stream"
        : "application/json";
  }
  if (token) headers.Authorization = `Bearer ${token}`;
  return headers;
}

async function readBody(response: Response): Promise<Parsed> {
  try {
    const text = await response.text();
    return text === "" ? NOT_JSON : (JSON.parse(text) as unknown);
  } catch {
    return NOT_JSON;
  }
}

function isRecord(value: Parsed): boolean {
  return typeof value === "object" && value !== null;
}

// The transport every endpoint method goes through; it owns the token and the base in use.
export class ApiTransport {
  readonly token: string | null;
  readonly server: ServerSwitcher;

  constructor(
    baseOrSwitcher: string | ServerSwitcher,
    token: string | null = null,
  ) {
    this.server =
      typeof baseOrSwitcher === "string"
        ? new ServerSwitcher(baseOrSwitcher)
        : baseOrSwitcher;
    this.token = token;
  }

  /** The base in use; the empty text means the page's own origin. */
  get base(): string {
    return this.server.base;
  }

  eventsUrl(): string {
    const base = this.base || location.origin;
    const token = encodeURIComponent(this.token ?? "");
    return `${base.replace(/^http/, "ws")}/api/ws?token=${token}&v=${encodeURIComponent(CLIENT_VERSION)}`;
  }

  /** Resolves to the parsed answer: null when it was not JSON, nothing for 204. */
  request<T = unknown>(
    method: HttpMethod,
    path: string,
    body?: unknown,
  ): Promise<T> {
    return this.send(method, path, body, false) as Promise<T>;
  }

  /** Like request, for calls whose answer is a record the caller cannot do without. */
  record<T>(method: HttpMethod, path: string, body?: unknown): Promise<T> {
    return this.send(method, path, body, true) as Promise<T>;
  }

  private async send(
    method: HttpMethod,
    path: string,
    body: unknown,
    needRecord: boolean,
  ): Promise<unknown> {
    const init: RequestInit = {
      method,
      headers: headersFor(body, this.token),
      body:
        body === undefined
          ? undefined
          : body instanceof Blob
            ? body
            : JSON.stringify(body),
    };
    const response = await this.fetchWithRetry(method, path, init);
    const parsed: Parsed =
      response.status === 204 ? undefined : await readBody(response);
    if (!response.ok)
      throw this.errorFor(method, path, response.status, parsed);
    if (needRecord && !isRecord(parsed))
      throw new ApiError(BAD_ANSWER_TEXT, response.status);
    return parsed === NOT_JSON ? null : parsed;
  }

  // Only GET is resent: anything else may already have taken effect on the first base.
  private async fetchWithRetry(
    method: HttpMethod,
    path: string,
    init: RequestInit,
  ): Promise<Response> {
    const base = this.base;
    try {
      return await fetch(base + path, init);
    } catch {
      logEvent("api.unreachable", { method, path: journalPath(path), base });
    }
    const next = await this.server.recheck(base);
    if (next === base || method !== "GET")
      throw new ApiError(UNREACHABLE_TEXT, 0);
    try {
      return await fetch(next + path, init);
    } catch {
      throw new ApiError(UNREACHABLE_TEXT, 0);
    }
  }

  private errorFor(
    method: HttpMethod,
    path: string,
    status: number,
    parsed: Parsed,
  ): ApiError {
    const detail = isRecord(parsed)
      ? (parsed as ApiErrorBody).detail
      : undefined;
    const text = typeof detail === "string" && detail !== "" ? detail : null;
    logEvent("api.error", {
      method,
      path: journalPath(path),
      status,
      ...(typeof detail === "string" ? { detail } : {}),
    });
    if (status === 426) setClientOutdated(text);
    return new ApiError(text ?? httpErrorText(status), status);
  }
}
