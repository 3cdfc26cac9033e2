// Stroke drawings, no fill. Most are drawn on a 24-unit grid and scaled down by the
// `Icon` component; the small window and arrow marks are drawn on the 20-unit grid.

export interface IconDrawing {
  d: string;
  grid: 20 | 24;
}

const g24 = (d: string): IconDrawing => ({ d, grid: 24 });
const g20 = (d: string): IconDrawing => ({ d, grid: 20 });

// A full circle as two arcs, so that every drawing stays one path.
const ring = (cx: number, cy: number, r: number) =>
  `M${cx - r} ${cy}a${r} ${r} 0 1 0 ${2 * r} 0a${r} ${r} 0 1 0 ${-2 * r} 0`;

const MIC =
  "M9 5a3 3 0 0 1 6 0v6a3 3 0 0 1-6 0zM5.5 11a6.5 6.5 0 0 0 13 0M12 17.5V21M9 21h6";
const HEADPHONES =
  "M4 17v-4a8 8 0 0 1 16 0v4M4 14h3v6H5a1 1 0 0 1-1-1zM20 14h-3v6h2a1 1 0 0 0 1-1z";
const SLASH = "M3.5 3.5l17 17";
const CONE = "M4 9h4l5-4v14l-5-4H4z";
const BUBBLE =
  "M5 4h14a2 2 0 0 1 2 2v9a2 2 0 0 1-2 2h-8l-5 4v-4H5a2 2 0 0 1-2-2V6a2 2 0 0 1 2-2z";
const PERSON = `${ring(9, 8, 4)}M2.5 21v-1a6 6 0 0 1 6-6h1a6 6 0 0 1 6 6v1`;
const CROSS = "M5 5l10 10M15 5L5 15";
const FRAME =
  "M5 4h14a1 1 0 0 1 1 1v14a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V5a1 1 0 0 1 1-1z";

export const ICONS = {
  mic: g24(MIC),
  micOff: g24(MIC + SLASH),
  headphones: g24(HEADPHONES),
  headphonesOff: g24(HEADPHONES + SLASH),
  hangUp: g24(
    "M2.5 13.6a13.5 13.5 0 0 1 19 0l-1.9 2.6a1 1 0 0 1-1.2.3l-2.6-1.1a1 1 0 0 1-.6-.9v-2.2a12 12 0 0 0-6.4 0v2.2a1 1 0 0 1-.6.9l-2.6 1.1a1 1 0 0 1-1.2-.3z",
  ),
  speaker: g24(
    `M6 3h12a1 1 0 0 1 1 1v16a1 1 0 0 1-1 1H6a1 1 0 0 1-1-1V4a1 1 0 0 1 1-1z${ring(12, 14, 3.5)}M12 7.5h.01`,
  ),
  hash: g24("M9.5 4L7.5 20M16.5 4l-2 16M4.5 9h15M4 15h15"),
  more: g20("M4.5 10h.01M10 10h.01M15.5 10h.01"),
  close: g20(CROSS),
  plus: g20("M10 4v12M4 10h12"),
  gear: g24(
    "M10.34 4.79L10.61 2.1L13.39 2.1L13.66 4.79A7.4 7.4 0 0 1 15.92 5.72L18.02 4.01L19.99 5.98L18.28 8.08A7.4 7.4 0 0 1 19.21 10.34L21.9 10.61L21.9 13.39L19.21 13.66A7.4 7.4 0 0 1 18.28 15.92L19.99 18.02L18.02 19.99L15.92 18.28A7.4 7.4 0 0 1 13.66 19.21L13.39 21.9L10.61 21.9L10.34 19.21A7.4 7.4 0 0 1 8.08 18.28L5.98 19.99L4.01 18.02L5.72 15.92A7.4 7.4 0 0 1 4.79 13.66L2.1 13.39L2.1 10.61L4.79 10.34A7.4 7.4 0 0 1 5.72 8.08L4.01 5.98L5.98 4.01L8.08 5.72A7.4 7.4 0 0 1 10.34 4.79z" +
      ring(12, 12, 3),
  ),
  menu: g20("M3.5 5.5h13M3.5 10h13M3.5 14.5h13"),
  check: g20("M4.5 10.5l3.5 3.5 7.5-8"),
  chevronDown: g20("M5.5 8l4.5 4.5L14.5 8"),
  chevronRight: g20("M8 5.5l4.5 4.5L8 14.5"),
  chevronLeft: g20("M12 5.5L7.5 10l4.5 4.5"),
  ban: g24(`${ring(12, 12, 9)}M5.7 5.7l12.6 12.6`),
  search: g24(`${ring(10.5, 10.5, 6.5)}M15.5 15.5l5 5`),
  link: g24(
    "M10 14a4 4 0 0 0 5.66 0l3-3a4 4 0 0 0-5.66-5.66l-1 1M14 10a4 4 0 0 0-5.66 0l-3 3a4 4 0 0 0 5.66 5.66l1-1",
  ),
  userPlus: g24(`${PERSON}M19 8v6M16 11h6`),
  sliders: g24(
    `M4 6h8.5M17.5 6H20M4 12h2.5M11.5 12H20M4 18h10.5M19.5 18h.5${ring(15, 6, 2.5)}${ring(9, 12, 2.5)}${ring(17, 18, 2.5)}`,
  ),
  logOut: g24(
    "M9.5 20.5H6a2 2 0 0 1-2-2v-13a2 2 0 0 1 2-2h3.5M15.5 16.5L20 12l-4.5-4.5M20 12H9.5",
  ),
  gamepad: g24(
    "M7.5 7h9a5 5 0 0 1 4.9 6l-.8 3.9a2.5 2.5 0 0 1-4.3 1.2L14.2 16H9.8l-2.1 2.1a2.5 2.5 0 0 1-4.3-1.2l-.8-3.9A5 5 0 0 1 7.5 7zM8 10v4M6 12h4M15.5 10.5h.01M17.5 13h.01",
  ),
  volume: g24(`${CONE}M16.5 8.5a5 5 0 0 1 0 7M19 6a8.5 8.5 0 0 1 0 12`),
  volumeOff: g24(`${CONE}M16.5 9.5l5 5M21.5 9.5l-5 5`),
  pencil: g24("M15.5 4l4.5 4.5L8.5 20H4v-4.5zM13 6.5l4.5 4.5"),
  trash: g24(
    "M4 6.5h16M9.5 6.5V4.5a1 1 0 0 1 1-1h3a1 1 0 0 1 1 1v2M6 6.5l.9 13.1a1.5 1.5 0 0 0 1.5 1.4h7.2a1.5 1.5 0 0 0 1.5-1.4L18 6.5M10 10.5v6M14 10.5v6",
  ),
  userMinus: g24(`${PERSON}M16 11h6`),
  logIn: g24(
    "M14.5 3.5H18a2 2 0 0 1 2 2v13a2 2 0 0 1-2 2h-3.5M9.5 16.5L14 12 9.5 7.5M14 12H3.5",
  ),
  info: g24(`${ring(12, 12, 9)}M12 11v5.5M12 7.75h.01`),
  warning: g24(
    "M10.3 4.1L2.6 17.3A2 2 0 0 0 4.3 20.3h15.4a2 2 0 0 0 1.7-3L13.7 4.1a2 2 0 0 0-3.4 0zM12 9.5v4M12 16.75h.01",
  ),
  bug: g24(
    "M9 7.5a3 3 0 0 1 6 0M7 11a5 5 0 0 1 10 0v3a5 5 0 0 1-10 0zM12 11v8M3.5 13H7M17 13h3.5M4.5 8l2.7 1.6M19.5 8l-2.7 1.6M4.5 19.5l2.9-2M19.5 19.5l-2.9-2",
  ),
  refresh: g24(
    "M19.5 10.5A7.7 7.7 0 0 0 5.6 7.6L4 9.5M4 4.5v5h5M4.5 13.5a7.7 7.7 0 0 0 13.9 2.9L20 14.5M20 19.5v-5h-5",
  ),
  chevronUp: g20("M5.5 12L10 7.5l4.5 4.5"),
  grip: g20(
    "M7.5 5h.01M12.5 5h.01M7.5 10h.01M12.5 10h.01M7.5 15h.01M12.5 15h.01",
  ),
  lock: g24(
    "M6.5 10.5h11a1.5 1.5 0 0 1 1.5 1.5v7.5a1.5 1.5 0 0 1-1.5 1.5h-11A1.5 1.5 0 0 1 5 19.5V12a1.5 1.5 0 0 1 1.5-1.5zM8 10.5V7a4 4 0 0 1 8 0v3.5M12 14.5v2.5",
  ),
  history: g24(
    "M3.5 12a8.5 8.5 0 1 0 2.6-6.1L3.5 8.5M3.5 3.5v5h5M12 7.5V12l3.5 2",
  ),
  shield: g24("M12 3l7.5 3v5.5c0 4.8-3.2 8-7.5 9.5-4.3-1.5-7.5-4.7-7.5-9.5V6z"),
  flag: g24("M5.5 21V4M5.5 4.5h12l-2.7 4.3 2.7 4.2h-12"),
  external: g24(
    "M14 4h6v6M20 4l-9 9M18 14v5a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V7a1 1 0 0 1 1-1h5",
  ),
  clock: g24(`${ring(12, 12, 9)}M12 7v5l3.5 2`),
  eye: g24(
    `M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12z${ring(12, 12, 3)}`,
  ),
  whisper: g24(`${BUBBLE}M8 10.5h.01M12 10.5h.01M16 10.5h.01`),
  command: g24(
    "M4 9.5h3.5L15 5v14l-7.5-4.5H4a1 1 0 0 1-1-1v-3a1 1 0 0 1 1-1zM7.5 14.5L9 20h2.5M18.5 9.5a3.5 3.5 0 0 1 0 5",
  ),
  play: g24(
    "M7 5.2v13.6a1 1 0 0 0 1.5.9l11-6.8a1 1 0 0 0 0-1.8l-11-6.8A1 1 0 0 0 7 5.2z",
  ),
  stop: g24(
    "M7.5 6h9A1.5 1.5 0 0 1 18 7.5v9a1.5 1.5 0 0 1-1.5 1.5h-9A1.5 1.5 0 0 1 6 16.5v-9A1.5 1.5 0 0 1 7.5 6z",
  ),
  user: g24(`${ring(12, 8, 4)}M4.5 21v-1a6 6 0 0 1 6-6h3a6 6 0 0 1 6 6v1`),
  users: g24(`${PERSON}M16 4.2a4 4 0 0 1 0 7.6M19 14.3a6 6 0 0 1 3 5.2V21`),
  keyboard: g24(
    "M4 6h16a2 2 0 0 1 2 2v8a2 2 0 0 1-2 2H4a2 2 0 0 1-2-2V8a2 2 0 0 1 2-2zM6.5 10h.01M10 10h.01M14 10h.01M17.5 10h.01M8 14h8",
  ),
  bell: g24("M6 16.5V11a6 6 0 0 1 12 0v5.5l1.5 2h-15zM10 21h4"),
  copy: g24(
    "M9.5 9h9a1.5 1.5 0 0 1 1.5 1.5v9a1.5 1.5 0 0 1-1.5 1.5h-9A1.5 1.5 0 0 1 8 19.5v-9A1.5 1.5 0 0 1 9.5 9zM5 15h-.5A1.5 1.5 0 0 1 3 13.5v-9A1.5 1.5 0 0 1 4.5 3h9A1.5 1.5 0 0 1 15 4.5V5",
  ),
  star: g24(
    "M12 3.1L14.53 9.12L21.04 9.66L16.09 13.93L17.58 20.29L12 16.9L6.42 20.29L7.91 13.93L2.96 9.66L9.47 9.12z",
  ),
  teams: g24(
    `${ring(6.5, 9, 2.5)}${ring(17.5, 9, 2.5)}M2 18.5a4.5 4.5 0 0 1 9 0M13 18.5a4.5 4.5 0 0 1 9 0M12 3v3M12 10v2M12 16v3`,
  ),
  app: g24(
    "M5 4h4a1 1 0 0 1 1 1v4a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V5a1 1 0 0 1 1-1zM15 4h4a1 1 0 0 1 1 1v4a1 1 0 0 1-1 1h-4a1 1 0 0 1-1-1V5a1 1 0 0 1 1-1zM5 14h4a1 1 0 0 1 1 1v4a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1v-4a1 1 0 0 1 1-1zM15 14h4a1 1 0 0 1 1 1v4a1 1 0 0 1-1 1h-4a1 1 0 0 1-1-1v-4a1 1 0 0 1 1-1z",
  ),
  message: g24(`${BUBBLE}M7.5 9h9M7.5 12.5h6`),
  crosshair: g24(`${ring(12, 12, 8)}M12 2.5v5M12 16.5v5M2.5 12h5M16.5 12h5`),
  coffee: g24(
    "M4 9h12v6a5 5 0 0 1-5 5H9a5 5 0 0 1-5-5zM16 11h1.5a2.5 2.5 0 0 1 0 5H16M8 3.5V6M12 3.5V6",
  ),
  stream: g24(
    `${ring(12, 12, 2)}M8.5 8.5a5 5 0 0 0 0 7M15.5 8.5a5 5 0 0 1 0 7M5.6 5.6a9 9 0 0 0 0 12.8M18.4 5.6a9 9 0 0 1 0 12.8`,
  ),
  work: g24(
    "M4 7h16a1 1 0 0 1 1 1v11a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1V8a1 1 0 0 1 1-1zM9 7V5a1 1 0 0 1 1-1h4a1 1 0 0 1 1 1v2M3 13h18",
  ),
  night: g24("M20 14.5A8.5 8.5 0 1 1 9.5 4a6.8 6.8 0 0 0 10.5 10.5z"),
  image: g24(`${FRAME}M4 16l5-5 4.5 4.5 2.5-2.5 4 4${ring(15, 8.5, 1.5)}`),
  panelRight: g24(`${FRAME}M14.5 4v16`),
  zap: g24("M13 2.5L4.5 13.5H11l-1 8 8.5-11H12z"),
  target: g24(`${ring(12, 12, 9)}${ring(12, 12, 5)}M12 12h.01`),
  shuffle: g24(
    "M3 7h3.5a4 4 0 0 1 3.3 1.8l4.4 6.4A4 4 0 0 0 17.5 17H21M18 14l3 3-3 3M3 17h3.5a4 4 0 0 0 3.1-1.5M14.4 8.5A4 4 0 0 1 17.5 7H21M18 4l3 3-3 3",
  ),
  trophy: g24(
    "M8 4h8v6a4 4 0 0 1-8 0zM8 6H5v1a3 3 0 0 0 3 3M16 6h3v1a3 3 0 0 1-3 3M12 14v3.5M8 20.5h8M9.5 20.5l.5-3h4l.5 3",
  ),
  calendar: g24(
    "M5 5h14a1 1 0 0 1 1 1v13a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V6a1 1 0 0 1 1-1zM4 10h16M8 3v4M16 3v4",
  ),
  help: g24(
    `${ring(12, 12, 9)}M9.5 9.5a2.5 2.5 0 1 1 3.4 2.3c-.6.3-.9.8-.9 1.4v.6M12 16.75h.01`,
  ),
  poll: g24("M4 20h16M6.5 20v-6M12 20V6M17.5 20v-10"),
  repeat: g24(
    "M4 11V9.5A3.5 3.5 0 0 1 7.5 6H20M17 3l3 3-3 3M20 13v1.5a3.5 3.5 0 0 1-3.5 3.5H4M7 21l-3-3 3-3",
  ),
  alarm: g24(`${ring(12, 13, 7.5)}M12 9.5V13l2.5 1.5M4 5.5l3-2.5M20 5.5L17 3`),
  crown: g24("M3.5 8l4.5 4 4-7 4 7 4.5-4-1.8 10.5H5.3zM5.5 20.5h13"),
  winMinimize: g20("M5 10h10"),
  winMaximize: g20("M5.5 5.5h9v9h-9z"),
  winRestore: g20("M5 8h7v7H5zM8 8V5h7v7h-3"),
  winClose: g20("M5.5 5.5l9 9M14.5 5.5l-9 9"),
} satisfies Record<string, IconDrawing>;

export type IconName = keyof typeof ICONS;

export const ICON_NAMES = Object.keys(ICONS) as IconName[];

export function isIconName(name: string): name is IconName {
  return Object.prototype.hasOwnProperty.call(ICONS, name);
}
