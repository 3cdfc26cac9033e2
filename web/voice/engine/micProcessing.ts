import { processorOptions } from "../settings/roomOptions";
import type { AudioSettings } from "../settings/audioSettings";
import type { InputMode, MicProcessorOptions } from "../settings/roomOptions";
import type { LocalMicTrack, VoiceRoom } from "../room/voiceRoom";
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
  /** Processing now runs as chosen: a failure shown earlier no longer holds. */
  processingRecovered(): void;
  /** Mutes the published microphone: it may not go out without the gate it wants. */
  holdMic(): Promise<void>;
  /** DeepFilterNet cannot keep up: the owner switches the noise level down. */
  fallBackFromDeepFilter(): void;
}

const errorText = (error: unknown) =>
  error instanceof Error ? error.message : String(error);

/**
 * The microphone stays muted because the gate the options want is not running; the
 * processing-failure text already says why.
 */
export class MicHeld extends Error {
  constructor() {
    super("microphone held back until its gate runs");
    this.name = "MicHeld";
  }
}

interface WantedProcessing {
  options: MicProcessorOptions;
  create: CreateMicProcessor;
}

const optionsKey = (wanted: WantedProcessing | null) =>
  JSON.stringify(wanted?.options ?? null);

function gateRuns(track: LocalMicTrack) {
  const processor = track.processor();
  return isMicProcessor(processor) && processor.currentOptions.gateEnabled;
}

/**
 * The microphone's processing and republishing. Both change the same track, so every step
 * runs on one serial chain: a settings change and a processor update never interleave.
 */
export class MicProcessing {
  readonly chain = new SerialChain();
  current: MicProcessorHandle | null = null;
  denoiserLoad: DenoiserLoad | null = null;
  private slowStreak = 0;
  /** Whether the running step (an apply, a new track readied) met a failure. */
  private failedInStep = false;
  /** A failure text is on screen that a step running as chosen takes back. */
  private failureShown = false;
  /** The options the last new track was readied with, until it is published. */
  private readiedWith: string | null = null;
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

  /**
   * A track just published was readied with the options of that moment: only a change made
   * while it was being published is applied (so a failure is not tried again at once).
   */
  catchUp(): Promise<void> {
    return this.chain.run(async () => {
      const readied = this.readiedWith;
      this.readiedWith = null;
      if (readied !== optionsKey(this.wanted())) await this.applyNow();
    });
  }

  /**
   * The processing the settings and the input mode want, with what makes it; none when nothing
   * is to be processed. Without a way to make a processor the microphone goes out as captured.
   */
  private wanted(): WantedProcessing | null {
    const create = this.create;
    const options = processorOptions(
      this.host.settings(),
      this.host.inputMode(),
    );
    return create && options ? { options, create } : null;
  }

  private async applyNow() {
    const track = this.host.room()?.local.micTrack();
    if (!track) return;
    const wanted = this.wanted();
    await this.step(
      () => this.applyTo(track, wanted),
      async () => {
        // A track that went out unprocessed until now may not stay open without its gate.
        if (wanted?.options.gateEnabled && !gateRuns(track))
          await this.host.holdMic();
      },
    );
  }

  /**
   * One processing step: a failure is shown and journaled, then `afterFailure` runs; a step
   * that meets no failure takes back a failure text shown earlier.
   */
  private async step(
    run: () => Promise<void>,
    afterFailure: () => Promise<void>,
  ) {
    this.failedInStep = false;
    try {
      await run();
      if (!this.failedInStep && this.failureShown) {
        this.failureShown = false;
        this.host.processingRecovered();
      }
    } catch (error) {
      this.failed(error);
      await afterFailure();
    } finally {
      this.host.changed();
    }
  }

  private async applyTo(track: LocalMicTrack, wanted: WantedProcessing | null) {
    if (!wanted) {
      if (track.processor()) await track.stopProcessor();
      this.current = null;
      this.denoiserLoad = null;
      return;
    }
    const existing = track.processor();
    if (isMicProcessor(existing)) await existing.update(wanted.options);
    else await this.install(track, wanted);
  }

  /**
   * Readies a new microphone track before any of it is sent: the processor the options want
   * is installed first. When it cannot start and a gate is wanted the track is held back
   * (`MicHeld`); a processor wanted only for its denoiser lets the track go as captured, as a
   * denoiser that fails inside a running processor does.
   */
  prepare = async (track: LocalMicTrack) => {
    const wanted = this.wanted();
    this.readiedWith = optionsKey(wanted);
    if (!wanted) return;
    await this.step(
      () => this.install(track, wanted),
      async () => {
        if (wanted.options.gateEnabled) throw new MicHeld();
      },
    );
  };

  /**
   * A published track is let through only with the gate the options want running on it:
   * when it is not, the processing is applied first, and failing that the track stays muted.
   */
  async readyToOpen(track: LocalMicTrack) {
    if (!this.wanted()?.options.gateEnabled || gateRuns(track)) return;
    await this.apply();
    if (!gateRuns(track)) throw new MicHeld();
  }

  private async install(
    track: LocalMicTrack,
    { options, create }: WantedProcessing,
  ) {
    const processor = create(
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
  }

  /**
   * Processing did not start as chosen. Without DeepFilterNet there is no lighter choice to
   * fall to; the next options update tries the denoiser again.
   */
  private failed(error: unknown) {
    const deepFilter = this.host.settings().deepFilter;
    this.failedInStep = true;
    // After a fall to a lighter denoiser the text stays: it says why the setting changed.
    this.failureShown = !deepFilter;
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
