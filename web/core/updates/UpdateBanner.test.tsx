import { act, cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { UpdateInfo } from "../bridge";
import { installFakeShell, type FakeShell } from "../bridge/fakeShell";

let shell: FakeShell;

const release = (version: string, notes: string | null = null): UpdateInfo => ({
  version,
  current_version: "0.22.1",
  notes,
});

/** Answers each check in turn; the last answer repeats. */
function checks(...answers: (UpdateInfo | null)[]) {
  shell.answer("check_update", () =>
    answers.length > 1 ? answers.shift() : answers[0],
  );
}

async function mountBanner(
  voiceChannelName: string | null = null,
  trial = false,
) {
  vi.resetModules();
  if (trial) (await import("../../kit")).applyDesign("v2-light");
  const { UpdateBanner } = await import("./UpdateBanner");
  const toasts = await import("../../kit/toasts/toastStore");
  const onBeforeInstall = vi.fn(async () => {});
  const onInstallFailed = vi.fn();
  render(
    <UpdateBanner
      apiBase="http://127.0.0.1:1"
      voiceChannelName={voiceChannelName}
      onBeforeInstall={onBeforeInstall}
      onInstallFailed={onInstallFailed}
    />,
  );
  await act(async () => {});
  return { onBeforeInstall, onInstallFailed, toasts };
}

const banner = () => document.querySelector(".banner-update");
const click = async (name: string) => {
  await userEvent.click(screen.getByRole("button", { name }));
  await act(async () => {});
};

beforeEach(() => {
  shell = installFakeShell();
  shell.answer("download_update", () => {
    shell.emit("update-progress", { downloaded: 50, total: 100 });
    return null;
  });
  shell.answer("apply_update", () => null);
});
afterEach(() => {
  cleanup();
  shell.uninstall();
});

describe("the update banner", () => {
  it("offers a found release, lists its notes and installs it at once outside voice", async () => {
    checks(release("0.23.0", "- Быстрее вход\n-5 дБ тише\n* Новые значки"));
    const { onBeforeInstall } = await mountBanner();
    expect(banner()).toHaveTextContent("Доступна версия 0.23.0");
    await click("Что нового");
    expect(
      [...document.querySelectorAll(".update-notes li")].map(
        (li) => li.textContent,
      ),
    ).toEqual(["Быстрее вход", "-5 дБ тише", "Новые значки"]);
    await click("Обновить");
    expect(onBeforeInstall).toHaveBeenCalledOnce();
    expect(shell.callNames()).toContain("apply_update");
    expect(banner()).toHaveTextContent(
      "Устанавливаем, pelk перезапустится сам…",
    );
  });

  it("in voice waits with Перезапустить after the download", async () => {
    checks(release("0.23.0"));
    const { onBeforeInstall } = await mountBanner("Общий");
    await click("Обновить");
    expect(banner()).toHaveTextContent(
      "Версия 0.23.0 скачана. При перезапуске голос прервётся на пару секунд.",
    );
    expect(onBeforeInstall).not.toHaveBeenCalled();
    await click("Перезапустить");
    expect(onBeforeInstall).toHaveBeenCalledOnce();
    expect(shell.callNames()).toContain("apply_update");
  });

  it("a failed install after leaving voice shows the error and offers the channel again", async () => {
    checks(release("0.23.0"));
    shell.answer("apply_update", () => {
      throw "Установщик не запустился";
    });
    const { onInstallFailed } = await mountBanner("Общий");
    await click("Обновить");
    await click("Перезапустить");
    expect(onInstallFailed).toHaveBeenCalledOnce();
    expect(banner()).toHaveClass("is-failed");
    expect(banner()).toHaveTextContent(
      "Не удалось обновить: Установщик не запустился",
    );
    expect(screen.getByRole("button", { name: "Перезапустить" })).toBeVisible();
  });

  it("a withdrawn release disappears with a notice instead of an error", async () => {
    checks(release("0.23.0"), null);
    const { toasts } = await mountBanner();
    await click("Обновить");
    expect(banner()).toBeNull();
    expect(toasts.currentToasts().map((t) => t.text)).toContain(
      "Это обновление отозвали. Новое предложим, когда оно выйдет",
    );
    expect(shell.callNames()).not.toContain("download_update");
  });

  it("a download that fails while the same release stands shows the first error", async () => {
    checks(release("0.23.0"));
    shell.answer("download_update", () => {
      throw "Подпись не сошлась";
    });
    await mountBanner();
    await click("Обновить");
    expect(banner()).toHaveTextContent(
      "Не удалось обновить: Подпись не сошлась",
    );
    expect(
      shell.callNames().filter((n) => n === "download_update"),
    ).toHaveLength(1);
    expect(screen.getByRole("button", { name: "Повторить" })).toBeVisible();
  });

  it("Позже hides that version only; a newer one from the 4-hour check shows again", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      checks(release("0.23.0"), release("0.23.0"), release("0.24.0"));
      await mountBanner();
      await click("Позже");
      expect(banner()).toBeNull();
      await act(async () => {
        await vi.advanceTimersByTimeAsync(14400000);
      });
      expect(banner()).toBeNull();
      await act(async () => {
        await vi.advanceTimersByTimeAsync(14400000);
      });
      expect(banner()).toHaveTextContent("Доступна версия 0.24.0");
    } finally {
      vi.useRealTimers();
    }
  });

  it("does not check again while a download runs", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      checks(release("0.23.0"));
      shell.answer("download_update", () => new Promise(() => {}));
      await mountBanner();
      await click("Обновить");
      const checksSoFar = () =>
        shell.callNames().filter((n) => n === "check_update").length;
      const before = checksSoFar();
      await act(async () => {
        await vi.advanceTimersByTimeAsync(2 * 14400000);
      });
      expect(checksSoFar()).toBe(before);
      expect(banner()).toHaveTextContent("Загружаем обновление");
    } finally {
      vi.useRealTimers();
    }
  });

  it("caps the percent at 100 and moves the trial line only forward", async () => {
    try {
      checks(release("0.23.0"));
      let finish = () => {};
      shell.answer(
        "download_update",
        () =>
          new Promise<null>((resolve) => {
            finish = () => resolve(null);
          }),
      );
      await mountBanner("Общий", true);
      await click("Обновить");
      const line = () =>
        (document.querySelector(".update-line") as HTMLElement).style.width;
      await act(async () =>
        shell.emit("update-progress", { downloaded: 60, total: 100 }),
      );
      expect(line()).toBe("60%");
      await act(async () =>
        shell.emit("update-progress", { downloaded: 10, total: 100 }),
      );
      expect(line()).toBe("60%");
      await act(async () =>
        shell.emit("update-progress", { downloaded: 150, total: 100 }),
      );
      expect(banner()).toHaveTextContent("Загружаем обновление · 100%");
      await act(async () => finish());
      expect(banner()).toHaveTextContent("Версия 0.23.0 скачана.");
    } finally {
      document.documentElement.removeAttribute("data-design");
    }
  });

  it("a release the settings dialog asks to install downloads without a click", async () => {
    checks(null, release("0.23.0"));
    await mountBanner("Общий");
    expect(banner()).toBeNull();
    const { requestUpdateInstall } = await import("./updateNotices");
    await act(async () => requestUpdateInstall(release("0.23.0")));
    expect(banner()).toHaveTextContent("Версия 0.23.0 скачана.");
  });
});
