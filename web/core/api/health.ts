const HEALTH_TIMEOUT_MS = 5000;

export type HealthCheck = (base: string) => Promise<boolean>;

/** The answer of the health endpoint; only status is read. */
export interface HealthStatus {
  status?: unknown;
}

export async function checkHealth(
  base: string,
  timeout = HEALTH_TIMEOUT_MS,
): Promise<boolean> {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), timeout);
  try {
    const response = await fetch(`${base}/api/health`, {
      cache: "no-store",
      signal: abort.signal,
    });
    if (!response.ok) return false;
    const body = (await response.json()) as HealthStatus | null;
    return body?.status === "ok";
  } catch {
    return false;
  } finally {
    clearTimeout(timer);
  }
}
