/** Biquad high-pass coefficients, normalised by a0, with Q given in dB. */
export interface Biquad {
  b0: number;
  b1: number;
  b2: number;
  a1: number;
  a2: number;
}

export function highpassCoefficients(
  freq: number,
  rate: number,
  qDb: number,
): Biquad {
  const w0 = (2 * Math.PI * freq) / rate;
  const alpha = Math.sin(w0) / (2 * Math.pow(10, qDb / 20));
  const c = Math.cos(w0);
  const a0 = 1 + alpha;
  return {
    b0: (1 + c) / 2 / a0,
    b1: -(1 + c) / a0,
    b2: (1 + c) / 2 / a0,
    a1: (-2 * c) / a0,
    a2: (1 - alpha) / a0,
  };
}

/** Detection ignores hum and rumble below this corner. */
export const DETECT_HIGHPASS_HZ = 150;
export const DETECT_HIGHPASS_Q_DB = -3.01;
