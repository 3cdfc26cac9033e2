import { processorOptions } from "../settings/roomOptions";
import type { AudioSettings } from "../settings/audioSettings";
import type { InputMode } from "../settings/roomOptions";
import type { VoiceRoom } from "../room/voiceRoom";
import {
  isMicProcessor,
  type CreateMicProcessor,
  type MicLevelReport,
  type MicProcessorHandle,
} from "./micProcessorSeam";
import { SerialChain } from "./serialChain";
import type { DenoiserLoad } from "./voiceState";
import {
  DEEP_FILTER_FALLBACK_TEXT,
  PROCESSING_FAILED_PREFIX,
} from "./voiceTexts";

const SLOW_STREAK_LIMIT = 3;
/** A denoiser busy for this share of real time has no room left for the rest of the page. */
const SLOW_LOAD = 0.9;

export interface MicProcessingHost {
  room(): VoiceRoom | null;
  settings(): AudioSettings;
  inputMode(): InputMode;
  showError(text: string): void;
  log(kind: string, data: Record<string, unknown>): void;
  changed(): void;
  /** DeepFilterNet cannot keep up: the owner switches the noise level down. */
  fallBackFromDeepFilter(): void;
}

const errorText = (error: unknown) =>
  error instanceof Error ? error.message : String(error);

/**
 * The microphone's processing and republishing. Both change the same track, so every step
 * runs on one serial chain: a settings change and a processor update never interleave.
 */
export class MicProcessing {
  readonly chain = new SerialChain();
  current: MicProcessorHandle | null = null;
  denoiserLoad: DenoiserLoad | null = null;
  private slowStreak = 0;
  private readonly levelSubscribers = new Set<
    (report: MicLevelReport) => void
  >();

  constructor(
    private readonly host: MicProcessingHost,
    private readonly create: CreateMicProcessor | null,
  ) {}

  subscribeLevel(handler: (report: MicLevelReport) => void): () => void {
    this.levelSubscribers.add(handler);
    return () => {
      this.levelSubscribers.delete(handler);
    };
  }

  apply(): Promise<void> {
    return this.chain.run(() => this.applyNow());
  }

  private async applyNow() {
    const track = this.host.room()?.local.micTrack();
    if (!track) return;
    const options = processorOptions(
      this.host.settings(),
      this.host.inputMode(),
    );
    try {
      if (!options) {
        if (track.processor()) await track.stopProcessor();
        this.current = null;
        this.denoiserLoad = null;
        return;
      }
      const existing = track.processor();
      if (isMicProcessor(existing)) {
        await existing.update(options);
        return;
      }
      // Until a processor is installed the microphone goes out as captured.
      if (!this.create) return;
      const processor = this.create(
        options,
        (report) => {
          for (const handler of [...this.levelSubscribers]) handler(report);
        },
        (load) => this.onDenoiserLoad(load),
        (error) => {
          this.failed(error);
          this.host.changed();
        },
      );
      try {
        await track.setProcessor(processor);
      } catch (error) {
        // The track never took it: its audio context would stay open for nothing.
        await processor.destroy?.().catch(() => {});
        throw error;
      }
      this.current = processor;
    } catch (error) {
      this.failed(error);
    } finally {
      this.host.changed();
    }
  }

  /**
   * Processing did not start as chosen. Without DeepFilterNet there is no lighter choice to
   * fall to; the next options update tries the denoiser again.
   */
  private failed(error: unknown) {
    const deepFilter = this.host.settings().deepFilter;
    this.host.showError(PROCESSING_FAILED_PREFIX + errorText(error));
    this.host.log("voice.processing.error", {
      error: errorText(error),
      deepFilter,
    });
    if (deepFilter) this.fallBack();
  }

  private onDenoiserLoad(load: DenoiserLoad | null) {
    this.denoiserLoad = load;
    // With a frame of reserve in the ring, missing samples are rare even on a machine that
    // cannot keep up; the reported load shows it first.
    const slow =
      load !== null && (load.underruns > 0 || load.load >= SLOW_LOAD);
    this.slowStreak = slow ? this.slowStreak + 1 : 0;
    if (
      this.slowStreak >= SLOW_STREAK_LIMIT &&
      this.host.settings().deepFilter
    ) {
      this.host.showError(DEEP_FILTER_FALLBACK_TEXT);
      this.fallBack();
    }
    this.host.changed();
  }

  private fallBack() {
    this.slowStreak = 0;
    // Not awaited: the settings change queues on this same chain.
    this.host.fallBackFromDeepFilter();
  }

  forget() {
    this.current = null;
    this.denoiserLoad = null;
  }
}
