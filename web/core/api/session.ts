import { defaultApiBases, LEGACY_API_BASES, normalizeBase } from "./bases";
import { SESSION_KEY } from "./sessionKey";

export { SESSION_KEY };

export interface StoredSession {
  apiBase: string;
  token: string | null;
}

function text(value: unknown): string | null {
  return typeof value === "string" && value !== "" ? value : null;
}

// A session stored for a base this build no longer knows moves to the first built-in base;
// its token travels along only from the legacy base, which is the same service renamed.
export function migrateSession(
  stored: unknown,
  builtIns: readonly string[],
  legacy: readonly string[],
): StoredSession {
  const record =
    typeof stored === "object" && stored !== null
      ? (stored as Record<string, unknown>)
      : {};
  const storedBase = text(record.apiBase);
  const token = text(record.token);
  const base =
    storedBase !== null ? normalizeBase(storedBase) : (builtIns[0] ?? "");
  if (builtIns.length === 0 || builtIns.includes(base))
    return { apiBase: base, token };
  return { apiBase: builtIns[0], token: legacy.includes(base) ? token : null };
}

export function loadSession(): StoredSession {
  try {
    const raw = localStorage.getItem(SESSION_KEY);
    return migrateSession(
      raw === null ? {} : JSON.parse(raw),
      defaultApiBases,
      LEGACY_API_BASES,
    );
  } catch {
    return { apiBase: defaultApiBases[0] ?? "", token: null };
  }
}

export function saveSession(session: StoredSession): void {
  try {
    localStorage.setItem(SESSION_KEY, JSON.stringify(session));
  } catch {
    // The session then lasts as long as the page.
  }
}
