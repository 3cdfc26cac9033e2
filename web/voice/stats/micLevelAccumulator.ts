import type { MicLevelReport } from "../engine/micProcessorSeam";

export interface MicLevelSummary {
  micPeakDb?: number;
  micMeanDb?: number;
  gateOpen: boolean;
  thresholdDb: number;
}

const oneDecimal = (value: number) => Math.round(value * 10) / 10;

/** The microphone's level reports between two statistics samples, summed up. */
export class MicLevelAccumulator {
  private count = 0;
  private peak = -Infinity;
  private meanSum = 0;
  private meanCount = 0;
  private open = false;
  private threshold = 0;

  add(report: MicLevelReport) {
    this.count += 1;
    this.peak = Math.max(this.peak, report.levelDb);
    if (Number.isFinite(report.meanDb)) {
      this.meanSum += report.meanDb;
      this.meanCount += 1;
    }
    this.open ||= report.open;
    this.threshold = report.thresholdDb;
  }

  /** The summary since the last take, or undefined when no report came; then starts over. */
  take(): MicLevelSummary | undefined {
    if (this.count === 0) return undefined;
    const summary: MicLevelSummary = {
      gateOpen: this.open,
      thresholdDb: this.threshold,
    };
    if (Number.isFinite(this.peak)) summary.micPeakDb = oneDecimal(this.peak);
    if (this.meanCount > 0)
      summary.micMeanDb = oneDecimal(this.meanSum / this.meanCount);
    this.count = 0;
    this.peak = -Infinity;
    this.meanSum = 0;
    this.meanCount = 0;
    this.open = false;
    return summary;
  }
}
