// Stand-ins for what DeepFilterNet's glue expects and the audio worklet scope lacks. Each is
// installed only where the scope has none of its own.

const REPLACEMENT = 0xfffd;

/** UTF-8 of 1- to 3-byte sequences; enough to read the WebAssembly code's error messages. */
export class WorkletTextDecoder {
  readonly encoding = "utf-8";

  decode(input?: ArrayBufferView | ArrayBuffer): string {
    if (!input) return "";
    const bytes = ArrayBuffer.isView(input)
      ? new Uint8Array(input.buffer, input.byteOffset, input.byteLength)
      : new Uint8Array(input);
    const end = bytes.length;
    const codes: number[] = [];
    let i = 0;
    while (i < end) {
      const lead = bytes[i]!;
      // A sequence cut off by the end of the buffer is replaced, never read past.
      if (lead < 0x80) {
        codes.push(lead);
        i += 1;
      } else if (lead >= 0xc0 && lead < 0xe0 && i + 1 < end) {
        codes.push(((lead & 0x1f) << 6) | (bytes[i + 1]! & 0x3f));
        i += 2;
      } else if (lead >= 0xe0 && lead < 0xf0 && i + 2 < end) {
        codes.push(
          ((lead & 0x0f) << 12) |
            ((bytes[i + 1]! & 0x3f) << 6) |
            (bytes[i + 2]! & 0x3f),
        );
        i += 3;
      } else {
        codes.push(REPLACEMENT);
        i += 4;
      }
    }
    let text = "";
    for (let at = 0; at < codes.length; at += 4096)
      text += String.fromCharCode(...codes.slice(at, at + 4096));
    return text;
  }
}

export class WorkletTextEncoder {
  readonly encoding = "utf-8";

  encode(text = ""): Uint8Array {
    const bytes: number[] = [];
    for (const char of text) {
      const code = char.codePointAt(0)!;
      if (code < 0x80) bytes.push(code);
      else if (code < 0x800)
        bytes.push(0xc0 | (code >> 6), 0x80 | (code & 0x3f));
      else if (code < 0x10000)
        bytes.push(
          0xe0 | (code >> 12),
          0x80 | ((code >> 6) & 0x3f),
          0x80 | (code & 0x3f),
        );
      else
        bytes.push(
          0xf0 | (code >> 18),
          0x80 | ((code >> 12) & 0x3f),
          0x80 | ((code >> 6) & 0x3f),
          0x80 | (code & 0x3f),
        );
    }
    return Uint8Array.from(bytes);
  }

  encodeInto(text: string, into: Uint8Array) {
    const bytes = this.encode(text);
    const written = Math.min(bytes.length, into.length);
    into.set(bytes.subarray(0, written));
    return { read: text.length, written };
  }
}

/** The denoiser's random source needs no cryptographic strength. */
export function fillRandom<T extends ArrayBufferView>(array: T): T {
  const bytes = new Uint8Array(
    array.buffer,
    array.byteOffset,
    array.byteLength,
  );
  for (let i = 0; i < bytes.length; i++)
    bytes[i] = Math.floor(Math.random() * 256);
  return array;
}

export function installWorkletPolyfills(scope: Record<string, unknown>) {
  scope.TextDecoder ??= WorkletTextDecoder;
  scope.TextEncoder ??= WorkletTextEncoder;
  scope.crypto ??= { getRandomValues: fillRandom };
}
