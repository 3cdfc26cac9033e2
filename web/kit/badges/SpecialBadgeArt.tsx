import type { ReactNode } from "react";
import { ownValue } from "../tables/ownValue";
import { HEX_PATH } from "./badgeGlyphs";

interface ArtProps {
  /** Unique per drawn badge, so many badges on a page never share gradients or masks. */
  uid: string;
}

interface HexProps extends ArtProps {
  top: string;
  bottom: string;
  rim: string;
  rimWidth?: number;
  children: ReactNode;
}

function Gradient({
  id,
  top,
  bottom,
}: {
  id: string;
  top: string;
  bottom: string;
}) {
  return (
    <linearGradient id={id} x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stopColor={top} />
      <stop offset="1" stopColor={bottom} />
    </linearGradient>
  );
}

// Every special badge sits on a shaded hexagon with a rim and a light edge along the top.
function ShadedHex({
  uid,
  top,
  bottom,
  rim,
  rimWidth = 0.9,
  children,
}: HexProps) {
  return (
    <>
      <defs>
        <Gradient id={`${uid}-hex`} top={top} bottom={bottom} />
      </defs>
      <path
        d={HEX_PATH}
        fill={`url(#${uid}-hex)`}
        stroke={rim}
        strokeWidth={rimWidth}
        strokeLinejoin="round"
      />
      <path
        d="M3.4 6.1 10 2.3l6.6 3.8"
        fill="none"
        stroke="#fff"
        strokeOpacity=".45"
        strokeWidth=".7"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      {children}
    </>
  );
}

function Syrup({ uid }: ArtProps) {
  const pits = [6.7, 9.05, 11.4];
  return (
    <ShadedHex uid={uid} top="#62a8f7" bottom="#2a6fd6" rim="#173f7c">
      <defs>
        <Gradient id={`${uid}-gold`} top="#ffdc8a" bottom="#eaa23a" />
      </defs>
      <rect
        x="5.6"
        y="5.9"
        width="8.8"
        height="8.8"
        rx="1.6"
        fill={`url(#${uid}-gold)`}
        stroke="#7a4408"
        strokeWidth=".6"
      />
      {pits.flatMap((y) =>
        pits.map((x) => (
          <rect
            key={`${x}-${y}`}
            x={x}
            y={y}
            width="1.9"
            height="1.9"
            rx=".45"
            fill="#c2761a"
          />
        )),
      )}
      <path
        d="M5.6 7.4c0-.8.7-1.5 1.5-1.5h5.8c.8 0 1.5.7 1.5 1.5v.3c-.4 0-.7.3-.7.7v1.9a.6.6 0 0 1-1.2 0V8.5c0-.3-.3-.6-.6-.6s-.6.3-.6.6v3.1a.65.65 0 0 1-1.3 0V8.4c0-.3-.3-.5-.6-.5s-.6.2-.6.5v.7a.6.6 0 0 1-1.2 0v-.8c0-.3-.3-.5-.6-.5-.4 0-.6-.1-.6-.4z"
        fill="#7a2f06"
      />
      <ellipse cx="7.3" cy="6.7" rx=".9" ry=".4" fill="#fff" opacity=".75" />
    </ShadedHex>
  );
}

function Bite({ uid }: ArtProps) {
  const bites: Array<[number, number]> = [
    [14.5, 8.8],
    [13.4, 7],
    [11.6, 5.9],
  ];
  return (
    <ShadedHex uid={uid} top="#f6c25e" bottom="#c86f14" rim="#7f4609">
      <defs>
        <mask id={`${uid}-bites`}>
          <rect width="20" height="20" fill="#fff" />
          {bites.map(([cx, cy]) => (
            <circle key={cx} cx={cx} cy={cy} r="1.35" fill="#000" />
          ))}
        </mask>
        <clipPath id={`${uid}-disc`}>
          <circle cx="10" cy="10.4" r="4.8" />
        </clipPath>
      </defs>
      <g mask={`url(#${uid}-bites)`}>
        <circle cx="10" cy="10.4" r="4.8" fill="#ffd788" />
        <path
          d="M8.4 5v11M11.6 5v11M4.6 8.8h10.8M4.6 12h10.8"
          stroke="#c47a1d"
          strokeWidth=".8"
          clipPath={`url(#${uid}-disc)`}
        />
        <circle
          cx="10"
          cy="10.4"
          r="4.8"
          fill="none"
          stroke="#7a3f0a"
          strokeWidth=".6"
        />
      </g>
    </ShadedHex>
  );
}

function Beta({ uid }: ArtProps) {
  const gold = `url(#${uid}-gold)`;
  return (
    <ShadedHex
      uid={uid}
      top="#30466e"
      bottom="#131c2f"
      rim={gold}
      rimWidth={1.3}
    >
      <defs>
        <Gradient id={`${uid}-gold`} top="#ffe29a" bottom="#e2a233" />
      </defs>
      <path
        d="M8.3 15.8V7.2c0-1.5 1-2.5 2.3-2.5s2.3.9 2.3 2.1c0 1.2-.9 2-2.2 2.1 1.6.1 2.7 1 2.7 2.4 0 1.5-1.2 2.5-2.7 2.5-.9 0-1.7-.3-2.4-.9"
        fill="none"
        stroke={gold}
        strokeWidth="1.75"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </ShadedHex>
  );
}

export const SPECIAL_BADGE_ART = {
  syrup: Syrup,
  bite: Bite,
  beta: Beta,
} as const;

export function specialBadgeArt(icon: unknown) {
  return ownValue<(props: ArtProps) => ReactNode>(SPECIAL_BADGE_ART, icon);
}
