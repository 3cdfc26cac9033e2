import { useEffect, useRef } from "react";
import { toast } from "../kit";
import { onOpenFeedback } from "../core/bridge";
import {
  startupIntentOnce,
  TroublePrompter,
  type FeedbackCategoryId,
} from "../core/feedback";
import { logEvent, subscribeJournal } from "../core/journal/journal";
import { previousUncleanRun } from "../core/journal/runningMarker";

type Open = (category?: FeedbackCategoryId | null) => void;

const PROMPT_MS = 15000;
const STARTUP_PROMPT_MS = 20000;

const offer = (text: string, duration: number, open: () => void) =>
  toast(text, { duration, action: { label: "Сообщить", onClick: open } });

let startupHandled = false;

// A window the shell replaced says why; without that, a run that ended badly is asked about.
async function handleStartup(beta: boolean, open: Open): Promise<void> {
  if (startupHandled) return;
  startupHandled = true;
  const intent = await startupIntentOnce();
  if (intent !== null) {
    logEvent("app.intent", { intent });
    if (intent === "report") open("freeze");
    else if (beta)
      offer(
        "pelk не отвечал, окно перезапущено. Расскажете, что было перед этим?",
        STARTUP_PROMPT_MS,
        () => open("freeze"),
      );
    return;
  }
  if (beta && previousUncleanRun())
    offer(
      "Похоже, прошлый раз pelk закрылся с ошибкой или завис",
      STARTUP_PROMPT_MS,
      () => open("freeze"),
    );
}

/**
 * Every way a problem report opens besides the rail's button: Ctrl+Shift+B and the prompts
 * after repeated trouble (testers only), the tray's item through the shell, and the start of
 * a page that follows a hang or a crash.
 */
export function useFeedbackTriggers(beta: boolean, openFeedback: Open): void {
  const open = useRef(openFeedback);
  open.current = openFeedback;

  useEffect(() => {
    if (!beta) return;
    const onKey = (event: KeyboardEvent) => {
      if (!event.ctrlKey || !event.shiftKey || event.altKey) return;
      if (event.code !== "KeyB") return;
      event.preventDefault();
      event.stopPropagation();
      open.current();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [beta]);

  useEffect(() => {
    let active = true;
    let stop: (() => void) | null = null;
    void onOpenFeedback(() => open.current()).then((unlisten) => {
      if (active) stop = unlisten;
      else unlisten();
    });
    return () => {
      active = false;
      stop?.();
    };
  }, []);

  useEffect(() => {
    void handleStartup(beta, (category) => open.current(category));
  }, [beta]);

  useEffect(() => {
    if (!beta) return;
    const prompter = new TroublePrompter();
    return subscribeJournal((entry) => {
      const suggestion = prompter.feed(entry);
      if (!suggestion) return;
      logEvent("feedback.prompt", { kind: suggestion.kind });
      offer(`${suggestion.text}. Расскажете, что было?`, PROMPT_MS, () =>
        open.current(suggestion.category),
      );
    });
  }, [beta]);
}
