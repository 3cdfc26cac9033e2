import {
  EXTRA_API_BASES,
  LEGACY_API_BASE,
  PRODUCTION_API_BASE,
} from "./settings";

export function normalizeBase(base: string): string {
  return base.trim().replace(/\/+$/, "");
}

function uniqueBases(bases: string[]): string[] {
  return [...new Set(bases.map(normalizeBase).filter((base) => base !== ""))];
}

export function parseBaseList(builtIn: string, extra: string): string[] {
  return uniqueBases([builtIn, ...extra.split(",")]);
}

export const defaultApiBases: readonly string[] = parseBaseList(
  PRODUCTION_API_BASE,
  EXTRA_API_BASES,
);

export const HAS_BUILTIN_BASES = defaultApiBases.length > 0;

export const LEGACY_API_BASES: readonly string[] = uniqueBases([
  LEGACY_API_BASE,
]);

// The bases the shell's update check may try, the one in use first.
export function collectApiBases(
  current: string,
  list: readonly string[] = defaultApiBases,
): string[] {
  return uniqueBases([current, ...list]);
}
