import type { Page } from "@playwright/test";

export interface ScriptedRelease {
  version: string;
  notes: string | null;
}

export interface ShellScript {
  /** How this copy updates, as `update_channel` answers ("self" when not given). */
  channel?: "store" | "self";
  /** `update_channel` waits for `__answerChannel()` before it answers. */
  holdChannel?: boolean;
  /** `open_store_page` fails with the shell's text. */
  storeFails?: boolean;
  /** The window the page believes it is in ("main" when not given). */
  label?: string;
}

/**
 * Makes the page believe it runs in the desktop shell: a page-side API that records every
 * command, answers the update commands as a test scripts them (the check finds `release`, or
 * nothing when it is null; the download reports 30 % and waits for `__finishDownload()`; the
 * install never returns, as the process would end) and null to everything else.
 */
export async function scriptShell(
  page: Page,
  release: ScriptedRelease | null,
  script: ShellScript = {},
) {
  await page.addInitScript(
    ({ found, script }) => {
      const handlers = new Map<string, Set<(m: unknown) => void>>();
      const calls: string[] = [];
      const emit = (event: string, payload: unknown) => {
        for (const fn of [...(handlers.get(event) ?? [])])
          fn({ event, payload });
      };
      const w = window as unknown as Record<string, unknown>;
      w.__shellCalls = calls;
      const scripted: Record<string, () => Promise<unknown>> = {
        check_update: async () =>
          found && { ...found, current_version: "0.22.1" },
        download_update: () =>
          new Promise((resolve) => {
            emit("update-progress", { downloaded: 30, total: 100 });
            w.__finishDownload = () => {
              emit("update-progress", { downloaded: 100, total: 100 });
              resolve(null);
            };
          }),
        apply_update: () => new Promise(() => {}),
        update_channel: () => {
          const channel = script.channel ?? "self";
          if (!script.holdChannel) return Promise.resolve(channel);
          return new Promise((resolve) => {
            w.__answerChannel = () => resolve(channel);
          });
        },
        open_store_page: async () => {
          if (script.storeFails) throw "Не найдено приложение магазина";
          return null;
        },
      };
      const noop = async () => null;
      w.__PELK__ = {
        invoke: async (name: string) => {
          calls.push(name);
          return (scripted[name] ?? noop)();
        },
        listen: async (event: string, fn: (m: unknown) => void) => {
          const set = handlers.get(event) ?? new Set();
          handlers.set(event, set);
          set.add(fn);
          return () => set.delete(fn);
        },
        emit: noop,
        emitTo: noop,
        window: {
          label: script.label ?? "main",
          minimize: noop,
          toggleMaximize: noop,
          isMaximized: async () => false,
          close: noop,
          startDragging: noop,
          requestUserAttention: noop,
          onResized: async () => () => {},
        },
        app: { name: "pelk", version: async () => "0.22.1" },
      };
      w.__shellEmit = emit;
    },
    { found: release, script },
  );
}

/** The commands the page has sent to the scripted shell, in order. */
export const shellCalls = (page: Page) =>
  page.evaluate(
    () => (window as unknown as { __shellCalls: string[] }).__shellCalls,
  );
