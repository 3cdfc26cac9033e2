import type { Me } from "../core/records/users";
import { needsBetaWelcome } from "./needsBetaWelcome";

/** What greets a signed-in user: the microphone setup first, then the beta welcome. */
export function initialDialog(
  me: Me,
  micSetupDone: boolean,
): "micSetup" | "betaWelcome" | null {
  if (!me.is_guest && !micSetupDone) return "micSetup";
  return needsBetaWelcome(me) ? "betaWelcome" : null;
}
