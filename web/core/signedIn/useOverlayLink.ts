import { useCallback, useEffect, useRef, useState } from "react";
import {
  onOverlayAction,
  sendOverlayState,
  setOverlayVisible,
  type OverlayState,
} from "../bridge";
import type { SignedInVoice } from "./features";
import type { ApiError } from "../api/apiError";
import { toast } from "../../kit";

function overlayStateOf(voice: SignedInVoice): OverlayState {
  const { state, speaking } = voice;
  return {
    members: state.participants.map((p) => ({
      identity: p.identity,
      name: p.name,
      isSpeaking: speaking.speaking(p.identity),
      micEnabled: p.micEnabled,
      deafened: p.deafened,
      isLocal: p.isLocal,
    })),
    micEnabled: state.micEnabled,
    deafened: state.deafened,
    pttMode: state.inputMode === "ptt",
  };
}

/** Keeps the overlay window in step with voice and carries out what it asks. */
export function useOverlayLink(voice: SignedInVoice) {
  const [overlayOpen, setOverlayOpen] = useState(false);
  const latest = useRef(voice);
  latest.current = voice;
  const sent = useRef("");

  // Sent after a render and whenever someone starts or stops speaking, which renders
  // nothing here; only what differs from the last state sent goes out.
  const send = useCallback(() => {
    const overlayState = overlayStateOf(latest.current);
    const text = JSON.stringify(overlayState);
    if (sent.current === text) return;
    sent.current = text;
    void sendOverlayState(overlayState);
  }, []);
  useEffect(() => {
    if (overlayOpen) send();
  });
  const { speaking } = voice;
  useEffect(
    () => (overlayOpen ? speaking.subscribe(send) : undefined),
    [overlayOpen, speaking, send],
  );

  const onToggleOverlay = useCallback((show: boolean) => {
    setOverlayVisible(show).then(
      () => {
        if (!show) sent.current = "";
        setOverlayOpen(show);
      },
      // The shell's text says why the window did not open or close; the switch stays as it was.
      (error: ApiError) => toast(error.message, { kind: "error" }),
    );
  }, []);

  useEffect(() => {
    let active = true;
    let unlisten: (() => void) | null = null;
    void onOverlayAction((action) => {
      const engine = latest.current;
      if (action === "ready") void sendOverlayState(overlayStateOf(engine));
      else if (action === "toggleMic") void engine.toggleMic();
      else if (action === "toggleDeafen") void engine.toggleDeafen();
      else if (action === "close") onToggleOverlay(false);
    }).then((stop) => {
      if (active) unlisten = stop;
      else stop();
    });
    return () => {
      active = false;
      unlisten?.();
    };
  }, [onToggleOverlay]);

  const disconnected = voice.state.connectionState === "disconnected";
  useEffect(() => {
    if (disconnected && overlayOpen) onToggleOverlay(false);
  }, [disconnected, overlayOpen, onToggleOverlay]);

  return { overlayOpen, onToggleOverlay };
}
