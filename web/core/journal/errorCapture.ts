import { logEvent } from "./journal";
import { sanitizeForJournal } from "./sanitize";

const LONG_TASK_MS = 200;

let installed = false;

function consoleText(args: unknown[]): string {
  return args
    .map((arg) => {
      if (arg instanceof Error) return `${arg.name}: ${arg.message}`;
      if (typeof arg === "string") return arg;
      try {
        return JSON.stringify(sanitizeForJournal(arg)) ?? String(arg);
      } catch {
        return String(arg);
      }
    })
    .join(" ");
}

function wrapConsole(level: "error" | "warn"): void {
  const original = console[level];
  console[level] = (...args: unknown[]) => {
    try {
      logEvent(`console.${level}`, { text: consoleText(args) });
    } catch {
      // Recording is best effort; the console must still print.
    }
    original.apply(console, args);
  };
}

function observeLongTasks(): void {
  try {
    const observer = new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        if (entry.duration >= LONG_TASK_MS)
          logEvent("perf.longtask", { ms: Math.round(entry.duration) });
      }
    });
    observer.observe({ type: "longtask", buffered: true });
  } catch {
    // Browsers without long-task timing simply report nothing.
  }
}

function promiseData(reason: unknown) {
  if (reason instanceof Error)
    return { message: reason.message, stack: reason.stack ?? "" };
  return { reason: String(reason) };
}

export function installErrorCapture(): void {
  if (installed || typeof window === "undefined") return;
  installed = true;
  window.addEventListener("error", (event: ErrorEvent) => {
    const error: unknown = event.error;
    logEvent("error", {
      message: event.message,
      source: event.filename,
      line: event.lineno,
      col: event.colno,
      stack: error instanceof Error ? (error.stack ?? "") : "",
    });
  });
  window.addEventListener(
    "unhandledrejection",
    (event: PromiseRejectionEvent) => {
      logEvent("error.promise", promiseData(event.reason));
    },
  );
  wrapConsole("error");
  wrapConsole("warn");
  observeLongTasks();
  window.addEventListener("online", () => logEvent("net.online"));
  window.addEventListener("offline", () => logEvent("net.offline"));
  document.addEventListener("visibilitychange", () =>
    logEvent("app.visibility", {
      state: document.visibilityState === "visible" ? "visible" : "hidden",
    }),
  );
}
