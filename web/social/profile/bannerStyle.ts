import type { CSSProperties } from "react";
import { safeUrl } from "../../kit";

const HEX_COLOR = /^#[0-9a-fA-F]{6}$/;

/** A picture address from the service that may reach the page: web, blob or our own paths. */
export function pictureUrl(text: string | null | undefined): string | null {
  if (typeof text === "string" && /^blob:https?:\/\//.test(text)) return text;
  return safeUrl(text);
}

/** The banner's look: a picture as cover, else a #rrggbb colour, else the style sheet's default. */
export function bannerStyle(
  url: string | null | undefined,
  color: string | null | undefined,
): CSSProperties | undefined {
  const picture = pictureUrl(url);
  if (picture)
    // Quoted and escaped, so the address cannot end the url() and add its own rules.
    return {
      backgroundImage: `url("${picture.replace(/["\\\n\r]/g, (c) => encodeURIComponent(c))}")`,
    };
  if (typeof color === "string" && HEX_COLOR.test(color))
    return { backgroundColor: color };
  return undefined;
}
