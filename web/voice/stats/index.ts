// Connection figures as the rest of the client sees them.
export {
  connectionVerdict,
  isHighLoss,
  isHighRtt,
  pingGrade,
  signalBars,
  type ConnectionVerdict,
  type PingGrade,
} from "./grades";
export {
  pushVoiceMetrics,
  recentVoiceMetrics,
  type VoiceMetricsSample,
} from "./voiceMetrics";
export { STATS_PERIOD_MS } from "./statsSampler";
