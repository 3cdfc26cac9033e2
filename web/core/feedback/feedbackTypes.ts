import type { JournalEvent } from "../journal/journal";
import type { RunningMarker } from "../journal/runningMarker";
import type { FeedbackCategoryId, FeedbackWhen } from "./categories";

export const FEEDBACK_FORMAT = "pelk-feedback/1";

/** Where the user was in the app when the report was made. */
export interface ReportLocation {
  communityId: string | null;
  view: string;
  dmChatId?: string;
  inVoice: boolean;
  voiceChannelId: string | null;
  voiceState: string;
}

/** What the report reads of the running app; the workspace builds it. */
export interface FeedbackSources {
  appVersion: string;
  platform: "desktop" | "web";
  apiBase: string;
  user: { id: string; handle: string | null; guest: boolean };
  location(): ReportLocation;
  eventsConnected(): boolean;
  /** The voice engine's snapshot; may fail. */
  voice(): Promise<unknown>;
  /** The voice connection figures of the last 10 minutes, where the engine keeps them. */
  voiceMetrics?(): unknown[];
  hotkeys(): unknown;
  previousRun: RunningMarker | null;
  shellJournal(): Promise<string | null>;
  /** The page's journal of the last 15 minutes (the journal module's by default). */
  events?(): JournalEvent[];
  /** The socket's event types (the journal module's by default). */
  serverEvents?(): unknown[];
}

export interface Recording {
  fileName: string;
  data: Uint8Array;
}

export interface FeedbackInput {
  category: FeedbackCategoryId;
  description: string;
  happened: FeedbackWhen;
  diagnostics: boolean;
  voiceRecording: Recording | null;
  retroRecording: (Recording & { seconds: number }) | null;
  attachments: File[];
}

export interface BundleFile {
  name: string;
  size: number;
}

export interface ReportBundle {
  blob: Blob;
  files: BundleFile[];
}
