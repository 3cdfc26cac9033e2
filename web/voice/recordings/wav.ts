// WAV as the support console reads it: mono 16-bit PCM, little-endian, a 44-byte header.

/** A float sample as 16-bit: clamped, negative × 32768, else × 32767, fraction dropped. */
export function int16Sample(value: number): number {
  const clamped = Math.max(-1, Math.min(1, value));
  return Math.trunc(clamped < 0 ? clamped * 32768 : clamped * 32767);
}

/** Float blocks joined into one run of 16-bit samples. */
export function int16FromBlocks(blocks: readonly Float32Array[]): Int16Array {
  const total = blocks.reduce((sum, block) => sum + block.length, 0);
  const out = new Int16Array(total);
  let at = 0;
  for (const block of blocks)
    for (let i = 0; i < block.length; i += 1) out[at++] = int16Sample(block[i]);
  return out;
}

export function wavBytes(samples: Int16Array, sampleRate: number): Uint8Array {
  const dataBytes = samples.length * 2;
  const bytes = new Uint8Array(44 + dataBytes);
  const view = new DataView(bytes.buffer);
  const text = (at: number, value: string) => {
    for (let i = 0; i < value.length; i += 1)
      bytes[at + i] = value.charCodeAt(i);
  };
  text(0, "RIFF");
  view.setUint32(4, 36 + dataBytes, true);
  text(8, "WAVE");
  text(12, "fmt ");
  view.setUint32(16, 16, true);
  view.setUint16(20, 1, true);
  view.setUint16(22, 1, true);
  view.setUint32(24, sampleRate, true);
  view.setUint32(28, sampleRate * 2, true);
  view.setUint16(32, 2, true);
  view.setUint16(34, 16, true);
  text(36, "data");
  view.setUint32(40, dataBytes, true);
  for (let i = 0; i < samples.length; i += 1)
    view.setInt16(44 + i * 2, samples[i], true);
  return bytes;
}
