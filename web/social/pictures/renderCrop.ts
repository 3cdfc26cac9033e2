import { sourceRect, type Size } from "./cropMath";

export interface Crop {
  img: CanvasImageSource;
  scale: number;
  x: number;
  y: number;
}

const QUALITY = 0.92;

const encode = (canvas: HTMLCanvasElement, type: string) =>
  new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, type, QUALITY));

/** The framed part of the image at the output size, as WebP, or PNG where WebP is missing. */
export async function renderCrop(
  crop: Crop,
  frameW: number,
  frameH: number,
  outW: number,
  outH: number,
): Promise<Blob> {
  const canvas = document.createElement("canvas");
  canvas.width = outW;
  canvas.height = outH;
  const context = canvas.getContext("2d");
  if (!context) throw new Error("Не получилось подготовить картинку");
  context.imageSmoothingEnabled = true;
  context.imageSmoothingQuality = "high";
  const frame: Size = { w: frameW, h: frameH };
  const { sx, sy, sw, sh } = sourceRect(crop, frame);
  context.drawImage(crop.img, sx, sy, sw, sh, 0, 0, outW, outH);
  const blob =
    (await encode(canvas, "image/webp")) ?? (await encode(canvas, "image/png"));
  if (!blob) throw new Error("Не получилось подготовить картинку");
  return blob;
}
