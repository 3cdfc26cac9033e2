import { readStored, writeStored } from "../design/storage";

export const TRUSTED_HOSTS_KEY = "pelk:trusted-hosts";
export const TRUSTED_HOSTS_LIMIT = 200;

function stored(): string[] {
  const text = readStored(TRUSTED_HOSTS_KEY);
  if (text === null) return [];
  try {
    const value: unknown = JSON.parse(text);
    return Array.isArray(value)
      ? value
          .filter((h): h is string => typeof h === "string")
          .map((h) => h.toLowerCase())
      : [];
  } catch {
    return [];
  }
}

export function trustedHosts(): Set<string> {
  return new Set(stored());
}

export function trustHost(host: string): void {
  const name = host.trim().toLowerCase();
  if (!name) return;
  // A set keeps the first place of a host already present; the newest stay at the end.
  const hosts = [...new Set([...stored(), name])];
  writeStored(
    TRUSTED_HOSTS_KEY,
    JSON.stringify(hosts.slice(-TRUSTED_HOSTS_LIMIT)),
  );
}
