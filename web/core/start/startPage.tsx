import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { initDesign, TooltipLayer } from "../../kit";
import { CLIENT_VERSION } from "../api/version";
import {
  installCloseHandler,
  isDesktop,
  suppressContextMenu,
  windowLabel,
} from "../bridge";
import { installErrorCapture } from "../journal/errorCapture";
import { logEvent } from "../journal/journal";
import { startRunningMarker } from "../journal/runningMarker";
import { AppRoot } from "../roots/AppRoot";
import type { SignedInFeatures, SignedInVoice } from "../signedIn/features";
import { startUiHeartbeat } from "./uiHeartbeat";

/** Runs once, when the main script is evaluated, in this order. */
export function startPage<V extends SignedInVoice>(
  features: SignedInFeatures<V>,
): void {
  initDesign();
  installErrorCapture();
  // The overlay window is a companion of the main one: it neither marks runs nor beats.
  if (!isDesktop || windowLabel() === "main") {
    const previous = startRunningMarker(CLIENT_VERSION);
    // Beating first, so that the start entry reaches the shell's journal too.
    if (isDesktop) startUiHeartbeat();
    logEvent("app.start", {
      version: CLIENT_VERSION,
      ...(previous ? { previousRunCrashed: previous } : {}),
    });
  }
  installCloseHandler();
  suppressContextMenu();
  createRoot(document.getElementById("root")!).render(
    <StrictMode>
      <AppRoot features={features} />
      <TooltipLayer />
    </StrictMode>,
  );
}
