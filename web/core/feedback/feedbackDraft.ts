import type { FeedbackCategoryId, FeedbackWhen } from "./categories";
import type { Recording } from "./feedbackTypes";

/** What the user has filled in on the report form. */
export interface FeedbackDraft {
  category: FeedbackCategoryId | null;
  description: string;
  happened: FeedbackWhen;
  diagnostics: boolean;
  voiceRecording: Recording | null;
  attachments: File[];
  attachRetro: boolean;
}

export const MAX_DESCRIPTION = 4000;
const MIN_DESCRIPTION = 3;

export function emptyDraft(category: FeedbackCategoryId | null): FeedbackDraft {
  return {
    category,
    description: "",
    happened: "now",
    diagnostics: true,
    voiceRecording: null,
    attachments: [],
    attachRetro: true,
  };
}

export const draftReady = (draft: FeedbackDraft) =>
  draft.category !== null && draft.description.trim().length >= MIN_DESCRIPTION;
