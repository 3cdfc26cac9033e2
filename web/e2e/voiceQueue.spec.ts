import { expect, type Browser, type Page } from "@playwright/test";
import { shootBothDesigns } from "./designShots";
import { serviceUrls } from "./env";
import { channelId, resetServices, seeded } from "./serviceControl";
import { tokenOf } from "./staffCalls";
import { speechTest as test } from "./speech";
import {
  closePersonContexts,
  signedIn,
  voiceCard,
  joinVoice,
} from "./workspacePage";

// The voice queue on the shipped page, with real rooms on the development media server: a
// place that frees up in a full channel goes to the first in line, who is moved in at once
// outside voice, or offered it with a toast while in another channel.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

const card = voiceCard;
const [A] = serviceUrls;

const leave = (page: Page) =>
  page.getByRole("button", { name: "Выйти из голоса" }).click();

/** Алиса and Борис fill «На двоих»; Вера, in «Общий», queues for it. */
async function veraQueuedForFullPair(browser: Browser) {
  const alice = await signedIn(browser, seeded.alice);
  const boris = await signedIn(browser, seeded.boris);
  const vera = await signedIn(browser, seeded.vera);
  await joinVoice(alice, "На двоих");
  await joinVoice(boris, "На двоих");
  await joinVoice(vera, "Общий");
  await card(vera, "На двоих")
    .getByRole("button", { name: "Мест нет. Встать в очередь" })
    .click();
  await expect(vera.locator(".queue-bar")).toContainText("На двоих");
  return { alice, boris, vera };
}

test("a third person queues for a full channel and gets the freed place: «Занять» in voice, at once outside it", async ({
  browser,
}) => {
  test.setTimeout(180_000);
  const { alice, boris, vera } = await veraQueuedForFullPair(browser);
  await expect(
    vera.getByText(
      "Вы в очереди. Скажем, когда в «На двоих» освободится место",
    ),
  ).toBeVisible();
  const queued = card(vera, "На двоих").locator(".voice-card-queue");
  await expect(queued).toHaveText("Вы в очереди");
  await expect(queued).toHaveAttribute("title", "Следующее место ваше");
  // The queue bar over her own bar says where she stands.
  const queueBar = vera.locator(".queue-bar");
  await expect(queueBar).toHaveText(/На двоих\s*Следующее место ваше/);
  await expect(queueBar).not.toHaveClass(/is-offer/);
  await shootBothDesigns(vera, test.info(), "queued-card");

  // Boris leaves: the media server reports it, the place is offered to Vera.
  await leave(boris);
  const offer = vera.getByText("В «На двоих» освободилось место");
  await expect(offer).toBeVisible({ timeout: 20_000 });
  // The held place is not Boris's to take back.
  await card(boris, "На двоих").dblclick();
  await expect(boris.getByText("«На двоих» заполнен.")).toBeVisible();
  // The toast and the queue bar both offer the place; she takes it from the bar.
  await expect(
    vera.getByRole("button", { name: "Занять", exact: true }),
  ).toBeVisible();
  await expect(queueBar).toHaveClass(/is-offer/);
  await expect(queueBar).toContainText("Есть место");
  // One quick picture: the offer runs out while both designs are waited for.
  await vera.screenshot({ path: test.info().outputPath("queue-offer.png") });
  await queueBar.getByRole("button", { name: /^Занять · \d+ с$/ }).click();
  await expect(queueBar).toHaveCount(0);
  await expect(
    vera.getByRole("region", { name: "Голосовой канал «На двоих»" }),
  ).toBeVisible();
  // The other page hears of it through the media server's report to the service.
  await expect(card(alice, "На двоих").locator(".voice-person")).toHaveText(
    ["Алиса", "Вера"],
    { timeout: 20_000 },
  );

  // Boris, outside voice, waits; Alice leaves and he is moved in without a click.
  await card(boris, "На двоих")
    .getByRole("button", { name: "Мест нет. Встать в очередь" })
    .click();
  await expect(
    boris.getByText(
      "Вы в очереди. Подключим к «На двоих», когда освободится место",
    ),
  ).toBeVisible();
  await expect(boris.locator(".queue-bar")).toContainText("На двоих");
  await leave(alice);
  await expect(
    boris.getByText("Место освободилось, подключаемся к «На двоих»"),
  ).toBeVisible({ timeout: 20_000 });
  await expect(
    boris.getByRole("region", { name: "Голосовой канал «На двоих»" }),
  ).toBeVisible();
  await expect(card(vera, "На двоих").locator(".voice-person")).toHaveText([
    "Вера",
    "Борис",
  ]);
  await expect(boris.locator(".queue-bar")).toHaveCount(0);
});

test("a place offered in a channel deleted meanwhile says the channel is gone, and the user stays where they are", async ({
  browser,
  request,
}) => {
  test.setTimeout(180_000);
  const { boris, vera } = await veraQueuedForFullPair(browser);
  await leave(boris);
  const queueBar = vera.locator(".queue-bar");
  await expect(queueBar).toHaveClass(/is-offer/, { timeout: 20_000 });

  // The owner deletes the channel before Vera takes the place.
  const headers = {
    "X-Client-Version": "0.22.1",
    Authorization: `Bearer ${await tokenOf(request, seeded.alice)}`,
  };
  const id = await channelId(request, A, headers, "На двоих");
  const removed = await request.delete(`${A}/api/channels/${id}`, { headers });
  expect(removed.status()).toBeLessThan(300);
  await expect(card(vera, "На двоих")).toHaveCount(0);

  await queueBar.getByRole("button", { name: /^Занять · \d+ с$/ }).click();
  await expect(vera.getByText("Канала «На двоих» больше нет")).toBeVisible();
  await expect(
    vera.getByRole("region", { name: "Голосовой канал «Общий»" }),
  ).toBeVisible();
});
