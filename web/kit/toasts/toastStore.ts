import type { IconName } from "../icons/icons";
import { motionEnabled } from "../motion/motion";

export type ToastKind = "info" | "success" | "error";

export interface ToastAction {
  label: string;
  onClick: () => void;
}

export interface ToastOptions {
  kind?: ToastKind;
  title?: string;
  icon?: IconName;
  duration?: number;
  action?: ToastAction;
  secondary?: ToastAction;
}

export interface Toast extends ToastOptions {
  id: number;
  text: string;
  life: number;
}

interface ToastTimer {
  timer: ReturnType<typeof setTimeout> | null;
  left: number;
  started: number;
}

const MAX_TOASTS = 3;

let toasts: readonly Toast[] = [];
let lastId = 0;
const timers = new Map<number, ToastTimer>();
const stacks = new Set<() => void>();

// The trial design lets notices linger and keeps errors until read; the classic one
// clears them on its own. Decided once, when the toast is raised.
function defaultLife(kind: ToastKind | undefined): number {
  const error = kind === "error";
  if (motionEnabled()) return error ? 0 : 5000;
  return error ? 6000 : 3000;
}

export function currentToasts(): readonly Toast[] {
  return toasts;
}

export function subscribeToasts(stack: () => void): () => void {
  stacks.add(stack);
  return () => {
    stacks.delete(stack);
  };
}

function clearTimer(id: number): void {
  const record = timers.get(id);
  if (record?.timer != null) clearTimeout(record.timer);
  timers.delete(id);
}

export function setToasts(list: readonly Toast[]): void {
  const kept = new Set(list.map((t) => t.id));
  for (const id of [...timers.keys()]) if (!kept.has(id)) clearTimer(id);
  toasts = list;
  for (const stack of [...stacks]) stack();
}

export function startToastTimer(id: number, ms: number): void {
  clearTimer(id);
  timers.set(id, {
    timer: setTimeout(() => dismissToast(id), ms),
    left: ms,
    started: Date.now(),
  });
}

export function pauseToast(id: number): void {
  const record = timers.get(id);
  if (!record || record.timer === null) return;
  clearTimeout(record.timer);
  record.timer = null;
  record.left = Math.max(0, record.left - (Date.now() - record.started));
}

export function resumeToast(id: number): void {
  const record = timers.get(id);
  if (record && record.timer === null) startToastTimer(id, record.left);
}

export function dismissToast(id: number): void {
  if (toasts.some((t) => t.id === id))
    setToasts(toasts.filter((t) => t.id !== id));
  else clearTimer(id);
}

export function toast(text: string, options: ToastOptions = {}): number {
  // Repeating a notice replaces it rather than stacking a copy.
  const rest = toasts.filter(
    (t) =>
      !(
        t.text === text &&
        t.kind === options.kind &&
        t.title === options.title
      ),
  );
  lastId += 1;
  const id = lastId;
  // A negative or non-numeric duration from a caller counts as "until closed".
  const life = Math.max(0, options.duration ?? defaultLife(options.kind)) || 0;
  setToasts([...rest, { ...options, id, text, life }].slice(-MAX_TOASTS));
  if (life > 0) startToastTimer(id, life);
  return id;
}
