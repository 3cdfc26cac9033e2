import { vi } from "vitest";

// Test helper: a fetch stand-in that records what was sent and answers from a script.

export interface SentRequest {
  url: string;
  method: string;
  headers: Record<string, string>;
  body: BodyInit | null | undefined;
}

export type Answer =
  | Response
  | Error
  | ((request: SentRequest) => Response | Error | Promise<Response | Error>);

export function json(body: unknown, status = 200): Response {
  return new Response(JSON.stringify(body), {
    status,
    headers: { "Content-Type": "application/json" },
  });
}

export function installFakeFetch(answer: Answer) {
  const sent: SentRequest[] = [];
  const fetchMock = vi.fn(
    async (input: RequestInfo | URL, init: RequestInit = {}) => {
      const request: SentRequest = {
        url: String(input),
        method: init.method ?? "GET",
        headers: { ...(init.headers as Record<string, string> | undefined) },
        body: init.body,
      };
      sent.push(request);
      const result =
        typeof answer === "function" ? await answer(request) : answer;
      if (result instanceof Error) throw result;
      // A Response body can be read once; hand out a fresh copy every time.
      return result.clone();
    },
  );
  vi.stubGlobal("fetch", fetchMock);
  return { sent, fetchMock };
}
