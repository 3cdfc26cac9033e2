// The only place that reads the build's service settings.
const FALLBACK_API_BASE = "https://api.pelk.example";
const FALLBACK_LEGACY_API_BASE = "https://api.legacy.pelk.example";

// Test harnesses point an already built page at a service on this machine. Only loopback
// addresses are honoured, so a stray or planted value can never send sign-ins elsewhere.
export const API_BASE_OVERRIDE_KEY = "pelk:api-base";

const LOOPBACK_HOSTS = new Set(["127.0.0.1", "localhost", "[::1]"]);

export function loopbackOverride(value: string | null): string | null {
  if (!value) return null;
  try {
    const url = new URL(value);
    if (url.protocol !== "http:" && url.protocol !== "https:") return null;
    if (!LOOPBACK_HOSTS.has(url.hostname)) return null;
    return url.origin;
  } catch {
    return null;
  }
}

function storedOverride(): string | null {
  try {
    return loopbackOverride(localStorage.getItem(API_BASE_OVERRIDE_KEY));
  } catch {
    return null;
  }
}

export const PRODUCTION_API_BASE =
  storedOverride() ?? (import.meta.env.VITE_PELK_API_BASE || FALLBACK_API_BASE);

export const EXTRA_API_BASES = import.meta.env.VITE_PELK_API_BASES_EXTRA ?? "";

export const LEGACY_API_BASE =
  import.meta.env.VITE_PELK_LEGACY_API_BASE || FALLBACK_LEGACY_API_BASE;
