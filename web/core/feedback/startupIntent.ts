import { takeStartupIntent } from "../bridge";

let taken: Promise<string | null> | null = null;

/**
 * The shell hands the intent of a replaced window to the next page once; every reader of
 * this page shares that one answer.
 */
export function startupIntentOnce(): Promise<string | null> {
  taken ??= takeStartupIntent().catch(() => null);
  return taken;
}
