import { useRef } from "react";
import { useRecentlyHidden } from "../useRecentlyHidden";
import { useStripPhase } from "../useStripPhase";
import { RECENTLY_HIDDEN_MS, type StripView } from "../stripTypes";
import { CHAT_ONLY_WARNING, connectionWarning } from "./connectionWarning";
import { useDocumentHidden } from "./useDocumentHidden";

const SHORT_DELAY_MS = 1000;
const BACK: StripView = { tone: "ok", icon: "check", text: "Связь вернулась" };

interface ConnectionStripArgs {
  /** The realtime socket is up. */
  connected: boolean;
  communitiesKnown: boolean;
  inVoice: boolean;
  voiceState: string;
}

/**
 * The strip about lost links, shown only when a problem outlasts a blink, and the voice
 * room's "link down" flag while it warns about voice.
 */
export function useConnectionStrip({
  connected,
  communitiesKnown,
  inVoice,
  voiceState,
}: ConnectionStripArgs): { view: StripView | null; linkDown: boolean } {
  const text = connectionWarning({
    serverDown: !connected && communitiesKnown,
    inVoice,
    voiceReconnecting:
      inVoice &&
      (voiceState === "reconnecting" || voiceState === "signalReconnecting"),
  });
  // A page that was just hidden had its timers and sockets throttled: what it finds broken
  // on return gets time to mend itself before anyone is told.
  const recentlyHidden = useRecentlyHidden();
  const hidden = useDocumentHidden();
  const warning: StripView | null =
    text !== null && !(recentlyHidden && hidden)
      ? { tone: "warn", icon: "wait", text }
      : null;
  // The wait is chosen when the problem appears; the page settling meanwhile does not
  // start it over.
  const delay = useRef(SHORT_DELAY_MS);
  if (!warning)
    delay.current = recentlyHidden ? RECENTLY_HIDDEN_MS : SHORT_DELAY_MS;
  const view = useStripPhase(warning, BACK, delay.current);
  const linkDown =
    inVoice && view?.tone === "warn" && view.text !== CHAT_ONLY_WARNING;
  return { view, linkDown };
}
