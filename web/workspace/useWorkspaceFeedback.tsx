import { useCallback, useRef, useState } from "react";
import type { ApiClient } from "../core/api/apiClient";
import {
  FeedbackDialog,
  type FeedbackCategoryId,
  type ReportLocation,
  type RetroRecording,
} from "../core/feedback";
import type { RealtimeState } from "../core/realtime";
import type { Me } from "../core/records/users";
import type { VoiceEngine } from "../voice";
import { feedbackSources } from "./feedbackSources";
import { useFeedbackTriggers } from "./useFeedbackTriggers";

interface WorkspaceFeedbackArgs {
  api: ApiClient;
  me: Me;
  ws: RealtimeState;
  voice: VoiceEngine;
  /** The workspace's dialog is the report. */
  open: boolean;
  show: () => void;
  onClose: () => void;
  location: () => ReportLocation;
}

const RETRO_SECONDS = 60;

// The retro recorder answers its archive, or bare bytes from an engine that only keeps them.
function retroRecordingOf(dump: unknown): RetroRecording | null {
  if (dump instanceof Uint8Array)
    return { fileName: "voice-retro.zip", data: dump, seconds: RETRO_SECONDS };
  if (typeof dump === "object" && dump !== null && "data" in dump)
    return dump as RetroRecording;
  return null;
}

/** The problem report of the workspace: how it opens, and the dialog when it is open. */
export function useWorkspaceFeedback(args: WorkspaceFeedbackArgs) {
  const [category, setCategory] = useState<FeedbackCategoryId | null>(null);
  const [retroSnapshot, setRetroSnapshot] =
    useState<Promise<RetroRecording | null> | null>(null);
  const live = useRef(args);
  live.current = args;

  const openFeedback = useCallback((next: FeedbackCategoryId | null = null) => {
    const { voice, show } = live.current;
    setCategory(next);
    // The minute before the form opened is taken now, before it scrolls away.
    setRetroSnapshot(
      voice.state.retroAudio
        ? voice.dumpRetroAudio().then(retroRecordingOf, () => null)
        : null,
    );
    show();
  }, []);
  useFeedbackTriggers(args.me.beta, openFeedback);

  const { api, me, voice, open, onClose } = args;
  const dialog = open ? (
    <FeedbackDialog
      api={api}
      sources={feedbackSources({
        apiBase: api.base,
        me,
        voice: () => live.current.voice,
        eventsConnected: () => live.current.ws.connected,
        location: () => live.current.location(),
      })}
      recorder={{
        available: voice.state.connectionState === "connected",
        record: (seconds, signal) => voice.recordForReport(seconds, signal),
      }}
      retro={{
        enabled: voice.state.retroAudio,
        snapshot: retroSnapshot,
        onEnable: () => voice.setRetroAudio(true),
      }}
      initialCategory={category}
      onClose={onClose}
    />
  ) : null;
  return { openFeedback, dialog };
}
