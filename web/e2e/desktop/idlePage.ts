import { createElement } from "react";
import { createRoot } from "react-dom/client";
import { idleSeconds } from "../../core/bridge";
import {
  useIdleDetector,
  type IdleDetectorOptions,
} from "../../social/status/useIdleDetector";

// Loaded into the desktop page by the idleness test: the idle detector as the workspace
// mounts it, asking the real shell for the system idle time. Only its timings come from
// the test, so that a run takes seconds instead of minutes. Never part of the product build.

export interface IdleReport {
  /** When the detector reported (wall clock, ms). */
  at: number;
  idleSince: number | null;
}

const PAGE_INPUT = ["pointerdown", "pointermove", "keydown", "wheel"] as const;

export function start(
  timings: Pick<IdleDetectorOptions, "pollMs" | "thresholdMs">,
) {
  const reports: IdleReport[] = [];
  // Input that reaches the page itself, so the test can tell that a reset came from the
  // system idle time and not from the page's own.
  let pageInput = 0;
  for (const name of PAGE_INPUT)
    window.addEventListener(name, () => pageInput++, { passive: true });

  function Detector() {
    useIdleDetector(
      (idleSince) => reports.push({ at: Date.now(), idleSince }),
      false,
      timings,
    );
    return null;
  }
  const host = document.body.appendChild(document.createElement("div"));
  createRoot(host).render(createElement(Detector));

  return {
    reports: () => reports,
    pageInput: () => pageInput,
    systemIdle: idleSeconds,
  };
}
