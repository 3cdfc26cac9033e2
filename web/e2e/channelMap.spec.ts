import { expect, test } from "@playwright/test";
import { serviceUrls } from "./env";
import { channelId, resetServices, seeded } from "./serviceControl";
import { reportJoined } from "./mediaReports";
import { connectAs } from "./socketClient";
import { closePersonContexts, signedIn, voiceCard } from "./workspacePage";

// The channel map of the product's workspace: joining voice channels by double click and
// keyboard, live occupants, and a full channel's refusal.

const [A] = serviceUrls;

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

const card = voiceCard;

test("a double click joins, and the other member sees the occupant live", async ({
  browser,
}) => {
  // Three sign-ins and two joins: on a loaded machine that is more than the default minute.
  test.setTimeout(120_000);
  const alice = await signedIn(browser, seeded.alice);
  const boris = await signedIn(browser, seeded.boris);
  await expect(card(boris, "Общий")).toContainText(
    "Пусто. Дважды щёлкните, чтобы войти",
  );

  // A single click only looks; nobody joins.
  await card(alice, "Общий")
    .getByRole("button", { name: "Войти в Общий" })
    .click();
  await expect(card(alice, "Общий")).not.toHaveClass(/is-here/);

  await card(alice, "Общий").dblclick();
  await expect(card(alice, "Общий")).toHaveClass(/is-here/);
  await expect(
    alice.getByRole("button", { name: "Общий: вы здесь" }),
  ).toBeVisible();
  await expect(alice.locator("section.room")).toBeVisible();
  await expect(card(boris, "Общий").locator(".voice-person")).toHaveText([
    "Алиса",
  ]);

  // Boris joins from the keyboard; Vera, outside voice, sees both, nobody twice.
  const vera = await signedIn(browser, seeded.vera);
  await boris.getByRole("button", { name: "Войти в Общий" }).focus();
  await boris.keyboard.press("Enter");
  await expect(card(boris, "Общий")).toHaveClass(/is-here/);
  await expect(card(vera, "Общий").locator(".voice-person")).toHaveText([
    "Алиса",
    "Борис",
  ]);
  await expect(card(vera, "Общий").locator(".voice-count")).toHaveText("2");
  await alice.screenshot({ path: test.info().outputPath("channel-map.png") });
  if (process.env.PELK_SHOT_DIR)
    await vera.screenshot({
      path: `${process.env.PELK_SHOT_DIR}/channel-map.png`,
    });
});

test("a full channel refuses with its text and offers its queue", async ({
  browser,
  request,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  // Boris and Vera take both places of "На двоих" (as their media server reports).
  for (const who of [seeded.boris, seeded.vera]) {
    const client = await connectAs(request, A, who);
    const duo = await channelId(request, A, client.headers, "На двоих");
    await reportJoined(A, { userId: client.id, channelId: duo });
    client.close();
  }
  const duo = card(alice, "На двоих");
  await expect(duo.locator(".voice-count")).toHaveText("2/2");
  await expect(duo.locator(".voice-count")).toHaveClass(/is-full/);
  // The owner may queue: the card offers it (without the right it reads "Комната занята").
  await expect(duo).toContainText("Мест нет. Встать в очередь");

  await duo.dblclick();
  await expect(alice.getByText("«На двоих» заполнен.")).toBeVisible();
  await expect(duo).not.toHaveClass(/is-here/);
});
