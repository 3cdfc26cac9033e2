// The colour a card background takes from an avatar: the mean of its opaque pixels, a shade
// darker so that white text stays readable on it.

const SAMPLE = 24;
const OPAQUE = 128;
const DARKER = 0.8;

const hex = (value: number) =>
  Math.round(value * DARKER)
    .toString(16)
    .padStart(2, "0");

/** The darkened mean of the pixels at least half opaque, as #rrggbb; null when there are none. */
export function averageOfPixels(rgba: ArrayLike<number>): string | null {
  let red = 0;
  let green = 0;
  let blue = 0;
  let count = 0;
  for (let i = 0; i + 3 < rgba.length; i += 4) {
    if (rgba[i + 3]! < OPAQUE) continue;
    red += rgba[i]!;
    green += rgba[i + 1]!;
    blue += rgba[i + 2]!;
    count += 1;
  }
  if (count === 0) return null;
  return `#${hex(red / count)}${hex(green / count)}${hex(blue / count)}`;
}

function loadImage(url: string): Promise<HTMLImageElement | null> {
  return new Promise((resolve) => {
    const img = new Image();
    img.crossOrigin = "anonymous";
    img.onload = () => resolve(img);
    img.onerror = () => resolve(null);
    img.src = url;
  });
}

/** The average colour of the picture at the address, or null when it cannot be read. */
export async function averageColor(url: string): Promise<string | null> {
  const img = await loadImage(url);
  if (!img) return null;
  const canvas = document.createElement("canvas");
  canvas.width = SAMPLE;
  canvas.height = SAMPLE;
  const context = canvas.getContext("2d");
  if (!context) return null;
  context.drawImage(img, 0, 0, SAMPLE, SAMPLE);
  try {
    return averageOfPixels(context.getImageData(0, 0, SAMPLE, SAMPLE).data);
  } catch {
    // A picture from an address that refused to share its pixels taints the canvas.
    return null;
  }
}
