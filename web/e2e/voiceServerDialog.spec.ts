import { expect, type Page } from "@playwright/test";
import { mediaUrls, serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { shootBothDesigns } from "./designShots";
import { connectAs } from "./socketClient";
import { speechTest as test } from "./speech";
import {
  closePersonContexts,
  signedIn,
  joinVoice,
  voiceCard,
} from "./workspacePage";

// The voice server dialog on the shipped page, in a real room: each media server with the
// response time measured from the page, the dead one marked, a lag vote, and a moderator
// moving the whole channel to the other server.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

async function openDialog(page: Page) {
  await page.getByRole("button", { name: "Голосовой сервер" }).click();
  const dialog = page.getByRole("dialog", { name: "Голосовой сервер" });
  await expect(dialog).toBeVisible();
  return dialog;
}

const server = (dialog: ReturnType<Page["getByRole"]>, label: string) =>
  dialog.locator(".server-item").filter({ hasText: label });

test("the dialog measures each server from the page, counts a lag vote, and a moderator moves the channel", async ({
  browser,
  request,
}) => {
  test.setTimeout(180_000);
  const alice = await signedIn(browser, seeded.alice);
  const boris = await signedIn(browser, seeded.boris);
  await joinVoice(alice, "Общий");
  await joinVoice(boris, "Общий");
  // The vote counts the people the service knows in the room: it learns of Boris from
  // the media server's report, which may come after his page shows the room.
  await expect(voiceCard(alice, "Общий")).toContainText("Борис", {
    timeout: 15_000,
  });

  // Alice votes that the voice lags; Boris, a moderator, moves the channel.
  const dialog = await openDialog(alice);
  await expect(server(dialog, "Санкт-Петербург")).toHaveClass(/is-current/);
  await expect(server(dialog, "Санкт-Петербург")).toContainText(
    /Канал здесь\. Отклик у вас: \d+ мс/,
  );
  await expect(server(dialog, "Москва")).toContainText(/Отклик у вас: \d+ мс/);
  await expect(server(dialog, "Другая локация")).toContainText("Не отвечает");
  await expect(
    dialog.getByText("Нужно 2, сейчас 0.", { exact: false }),
  ).toBeVisible();
  await shootBothDesigns(alice, test.info(), "voice-server-dialog");
  await dialog.getByRole("button", { name: "Лагает" }).click();
  await expect(alice.getByText("Голос учтён: 1 из 2")).toBeVisible();
  await expect(
    dialog.getByRole("button", { name: "Вы отметили" }),
  ).toBeDisabled();
  await dialog.getByRole("button", { name: "Закрыть" }).click();

  const moderator = await openDialog(boris);
  const move = moderator.getByRole("button", {
    name: "Перевести канал: Москва",
  });
  await expect(move).toBeEnabled({ timeout: 15_000 });
  await expect(
    moderator.getByRole("button", { name: "Перевести канал: Другая локация" }),
  ).toBeDisabled();
  await move.click();
  await expect(moderator).toBeHidden();

  // The room moved: a fresh grant points at the second server, and both are back in it.
  const watcher = await connectAs(request, serviceUrls[0], seeded.vera);
  try {
    const [club] = (await watcher.call("GET", "/api/communities")).body;
    const detail = (await watcher.call("GET", `/api/communities/${club.id}`))
      .body;
    const general = detail.channels.find(
      (c: { name: string }) => c.name === "Общий",
    ).id;
    const nodes = await watcher.call(
      "GET",
      `/api/channels/${general}/voice/nodes`,
    );
    expect(nodes.body.nodes[1]).toMatchObject({
      url: mediaUrls[1],
      current: true,
    });
  } finally {
    watcher.close();
  }
  await expect(alice.locator(".room .tile")).toHaveText([/Алиса/, /Борис/], {
    timeout: 30_000,
  });
  const after = await openDialog(alice);
  await expect(server(after, "Москва")).toHaveClass(/is-current/);
  await expect(
    after.getByText(
      /Канал недавно сменил сервер\. Снова сменить можно через \d+ с\./,
    ),
  ).toBeVisible();
});
