// DeepFilterNet 3's glue, served next to the worklet as /dfn/df.js and never bundled.
export function initSync(module: unknown): unknown;
export function df_create(model: Uint8Array, attenLimDb: number): number;
export function df_get_frame_length(state: number): number;
export function df_process_frame(
  state: number,
  frame: Float32Array,
): Float32Array;
