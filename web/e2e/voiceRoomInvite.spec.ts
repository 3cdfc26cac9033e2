import { expect, test } from "@playwright/test";
import {
  closePersonContexts,
  joinVoice,
  rail,
  signedIn,
} from "./workspacePage";
import { resetServices, seeded } from "./serviceControl";

// The voice room stays on screen while the user looks at another community; what the room
// offers must not come from the rights of the community on screen.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

test("the room's invite tile shows only while the room's own community is on screen", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  await joinVoice(alice, "Общий");
  const room = alice.getByRole("region", { name: "Голосовой канал «Общий»" });
  const invite = room.getByRole("button", { name: /Пригласить/ });
  await expect(invite).toBeVisible();

  await rail(alice)
    .getByRole("button", { name: "Создать или вступить" })
    .click();
  await alice.getByLabel("Или создать своё").fill("Тихая гавань");
  await alice.getByRole("button", { name: "Создать", exact: true }).click();
  await expect(alice.getByRole("dialog")).toHaveCount(0);
  await expect(
    rail(alice).getByRole("button", { name: /Тихая гавань/ }),
  ).toHaveAttribute("aria-current", "true");
  await alice.screenshot({
    path: test.info().outputPath("other-community.png"),
  });
  await expect(room).toBeVisible();
  await expect(invite).toHaveCount(0);
});
