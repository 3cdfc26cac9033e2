import { randomUUID } from "node:crypto";

// Pictures people upload for their profile: stored as sent, served with the type their
// bytes show, never the type a name or header claimed.

export const MAX_PICTURE_BYTES = 8 * 1024 * 1024;

const SIGNATURES = [
  {
    type: "image/png",
    at: 0,
    bytes: [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a],
  },
  { type: "image/jpeg", at: 0, bytes: [0xff, 0xd8, 0xff] },
  { type: "image/gif", at: 0, bytes: [0x47, 0x49, 0x46, 0x38] },
  // RIFF....WEBP
  { type: "image/webp", at: 8, bytes: [0x57, 0x45, 0x42, 0x50], riff: true },
];

const startsWith = (data, at, bytes) =>
  data.length >= at + bytes.length && bytes.every((b, i) => data[at + i] === b);

/** The picture type the bytes begin with, or null for anything else (SVG, HTML, text). */
export function sniffPictureType(data) {
  for (const sig of SIGNATURES) {
    if (sig.riff && !startsWith(data, 0, [0x52, 0x49, 0x46, 0x46])) continue;
    if (startsWith(data, sig.at, sig.bytes)) return sig.type;
  }
  return null;
}

/** Keeps a picture and answers the address it is served from. */
export function storePicture(state, origin, data, type) {
  state.pictures ??= new Map();
  const id = randomUUID();
  state.pictures.set(id, { data, type });
  return `${origin}/api/pictures/${id}`;
}

export function pictureById(state, id) {
  return state.pictures?.get(id) ?? null;
}

export class PictureAnswer {
  constructor(picture) {
    this.picture = picture;
  }

  /** @param {import("node:http").ServerResponse} res */
  send(res) {
    res.writeHead(200, {
      "Content-Type": this.picture.type,
      "Content-Length": this.picture.data.length,
      "X-Content-Type-Options": "nosniff",
      "Cache-Control": "public, max-age=31536000, immutable",
    });
    res.end(this.picture.data);
  }
}
