import { vi } from "vitest";
import type { ShellMessage, ShellPageApi, Unlisten } from "./shell";

export interface ShellCall {
  name: string;
  args: unknown;
  headers?: Record<string, string>;
}

type Answer = (args: unknown) => unknown;

/**
 * A stand-in for the shell's page-side API, for tests: it records every call, answers from
 * a table (a thrown value becomes the rejection, as the shell's error text would) and
 * delivers events on demand.
 */
export function installFakeShell(label = "main") {
  const calls: ShellCall[] = [];
  const answers = new Map<string, Answer>();
  const handlers = new Map<string, Set<(m: ShellMessage<unknown>) => void>>();
  const resized = new Set<() => void>();
  const windowOps: string[] = [];
  let maximized = false;

  const invoke: ShellPageApi["invoke"] = async (name, args, options) => {
    calls.push({ name, args, headers: options?.headers });
    const answer = answers.get(name);
    if (!answer)
      throw `Команда «${name}» пока недоступна в этой версии` as unknown;
    return answer(args);
  };

  const op = (name: string) => async () => {
    windowOps.push(name);
  };

  const api: ShellPageApi = {
    invoke,
    listen: (async (
      event: string,
      handler: (m: ShellMessage<unknown>) => void,
    ) => {
      const set = handlers.get(event) ?? new Set();
      handlers.set(event, set);
      set.add(handler);
      return (() => set.delete(handler)) as Unlisten;
    }) as ShellPageApi["listen"],
    emit: async (event, payload) => {
      calls.push({ name: "emit", args: { event, payload } });
    },
    emitTo: async (target, event, payload) => {
      calls.push({ name: "emitTo", args: { target, event, payload } });
    },
    window: {
      label,
      minimize: op("minimize"),
      toggleMaximize: async () => {
        windowOps.push("toggleMaximize");
        maximized = !maximized;
        for (const fn of resized) fn();
      },
      isMaximized: async () => maximized,
      close: op("close"),
      startDragging: op("startDragging"),
      requestUserAttention: async (kind) => {
        windowOps.push(`attention:${kind}`);
      },
      onResized: async (fn) => {
        resized.add(fn);
        return () => resized.delete(fn);
      },
    },
    app: { name: "pelk", version: async () => "0.22.1" },
  };
  window.__PELK__ = api;

  return {
    api,
    calls,
    windowOps,
    answer(name: string, fn: Answer) {
      answers.set(name, fn);
    },
    emit(event: string, payload: unknown) {
      for (const fn of [...(handlers.get(event) ?? [])]) fn({ event, payload });
    },
    listeners(event: string) {
      return handlers.get(event)?.size ?? 0;
    },
    callNames() {
      return calls.map((c) => c.name);
    },
    uninstall() {
      delete window.__PELK__;
    },
  };
}

export type FakeShell = ReturnType<typeof installFakeShell>;

/** The bridge decides at load whether it runs on the desktop, so each test loads it afresh. */
export async function loadBridge() {
  vi.resetModules();
  return import("./index");
}
