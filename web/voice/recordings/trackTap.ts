import type { RecordedParticipant, TrackRole } from "./recordingTypes";

const BLOCK = 4096;

/** One track recorded whole, without compression, on the diagnostic recording's context. */
export class TrackTap {
  readonly blocks: Float32Array[] = [];
  firstBlockTime: number | null = null;
  readonly trackLabel: string;
  readonly trackSettings: MediaTrackSettings;
  private readonly source: MediaStreamAudioSourceNode;
  private readonly processor: ScriptProcessorNode;

  constructor(
    context: AudioContext,
    sink: AudioNode,
    track: MediaStreamTrack,
    readonly role: TrackRole,
    readonly participant?: RecordedParticipant,
  ) {
    this.trackLabel = track.label;
    this.trackSettings = track.getSettings();
    this.source = context.createMediaStreamSource(new MediaStream([track]));
    this.processor = context.createScriptProcessor(BLOCK, 1, 1);
    this.processor.onaudioprocess = (event) => {
      this.firstBlockTime ??= event.playbackTime;
      this.blocks.push(new Float32Array(event.inputBuffer.getChannelData(0)));
    };
    this.source.connect(this.processor);
    this.processor.connect(sink);
  }

  get samples(): number {
    return this.blocks.reduce((sum, block) => sum + block.length, 0);
  }

  disconnect() {
    this.processor.onaudioprocess = null;
    this.source.disconnect();
    this.processor.disconnect();
  }
}
