import { expect, test } from "@playwright/test";
import { serviceUrls } from "./env";
import { channelId, resetServices, seeded } from "./serviceControl";
import { moveServiceClock, resetServiceClock } from "./serviceClock";
import { connectAs } from "./socketClient";
import { closePersonContexts, signedIn } from "./workspacePage";

// A poll's deadline on the page users load: when the service's clock passes it, the service
// closes the poll and the open card turns closed, without live buttons.

const [A] = serviceUrls;
test.use({ timezoneId: "Europe/Berlin" });
test.beforeEach(async ({ request }) => resetServices(request));
test.afterEach(closePersonContexts);

test("a poll whose deadline the service's clock passes shows closed to a reader who has not voted", async ({
  browser,
  request,
}) => {
  const alice = await connectAs(request, A, seeded.alice);
  const chat = await channelId(request, A, alice.headers, "общий-чат");
  const made = await alice.call("POST", `/api/channels/${chat}/polls`, {
    question: "Какую карту?",
    options: ["Dust", "Mirage"],
    kind: "plain",
    times: [],
    multi: false,
    anonymous: false,
    closes_in_min: 60,
  });
  expect(made.status).toBe(200);
  alice.close();

  const vera = await signedIn(browser, seeded.vera);
  const poll = vera.locator(".ev-poll", { hasText: "Какую карту?" });
  const dust = poll.getByRole("button", { name: /Dust/ });
  await expect(poll).toContainText(/Закроется/);
  await expect(dust).toBeEnabled();
  try {
    await moveServiceClock(request, 61);
    await expect(poll).toHaveClass(/is-closed/);
    await expect(poll).toContainText("Опрос закрыт");
    await expect(dust).toBeDisabled();
    await expect(poll).toContainText("Закрыт");
    await expect(poll).not.toContainText("Закроется");
    await vera.screenshot({ path: test.info().outputPath("poll-closed.png") });
  } finally {
    await resetServiceClock(request);
  }
});
