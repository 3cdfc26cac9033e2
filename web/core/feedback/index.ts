export {
  FEEDBACK_CATEGORIES,
  feedbackCategory,
  type FeedbackCategoryId,
} from "./categories";
export type { FeedbackSources, ReportLocation } from "./feedbackTypes";
export type {
  FeedbackRecorder,
  FeedbackRetro,
  RetroRecording,
} from "./recorderTypes";
export { FeedbackDialog } from "./FeedbackDialog";
export { TroublePrompter, type TroubleSuggestion } from "./troublePrompter";
export { startupIntentOnce } from "./startupIntent";
export { buildReportBundle } from "./reportBundle";
