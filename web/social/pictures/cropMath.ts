// The crop frame's geometry: the image always covers the frame, zoom keeps the frame's
// centre on the same point of the image.

export interface Size {
  w: number;
  h: number;
}

export interface CropState {
  /** 1 .. 3, on top of the scale that makes the image cover the frame. */
  zoom: number;
  /** The image's offset inside the frame; both ≤ 0. */
  x: number;
  y: number;
}

export const MIN_ZOOM = 1;
export const MAX_ZOOM = 3;

export const coverScale = (image: Size, frame: Size) =>
  Math.max(frame.w / image.w, frame.h / image.h);

const clampTo = (value: number, low: number, high: number) =>
  Math.min(high, Math.max(low, value));

/** Keeps the drawn image over the whole frame. */
export function clampCrop(
  image: Size,
  frame: Size,
  state: CropState,
): CropState {
  const zoom = clampTo(state.zoom, MIN_ZOOM, MAX_ZOOM);
  const scale = coverScale(image, frame) * zoom;
  return {
    zoom,
    x: clampTo(state.x, frame.w - image.w * scale, 0),
    y: clampTo(state.y, frame.h - image.h * scale, 0),
  };
}

/** Zoom 1, the image centred in the frame. */
export function initialCrop(image: Size, frame: Size): CropState {
  const scale = coverScale(image, frame);
  return clampCrop(image, frame, {
    zoom: 1,
    x: (frame.w - image.w * scale) / 2,
    y: (frame.h - image.h * scale) / 2,
  });
}

/** A new zoom around the frame's centre. */
export function zoomCrop(
  image: Size,
  frame: Size,
  state: CropState,
  zoom: number,
): CropState {
  const base = coverScale(image, frame);
  const before = base * state.zoom;
  const after = base * clampTo(zoom, MIN_ZOOM, MAX_ZOOM);
  const centreX = (frame.w / 2 - state.x) / before;
  const centreY = (frame.h / 2 - state.y) / before;
  return clampCrop(image, frame, {
    zoom,
    x: frame.w / 2 - centreX * after,
    y: frame.h / 2 - centreY * after,
  });
}

/** The part of the image the frame shows, in image pixels. */
export function sourceRect(
  crop: { scale: number; x: number; y: number },
  frame: Size,
) {
  return {
    sx: -crop.x / crop.scale,
    sy: -crop.y / crop.scale,
    sw: frame.w / crop.scale,
    sh: frame.h / crop.scale,
  };
}
