import { expect, test, type Page } from "@playwright/test";
import { harnessPort, serviceUrls } from "./env";
import { resetServices, seeded, setModes } from "./serviceControl";

// The voice engine in Chromium: the token from the development service, the room faked.

const voicePage = `http://127.0.0.1:${harnessPort}/e2e/harness/voice.html`;
const [A] = serviceUrls;

async function openVoice(page: Page) {
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(voicePage);
  await expect(page.locator("body[data-ready=true]")).toBeAttached();
  const channel = await page.evaluate(
    ({ base, who }) => window.pelkVoice.start(base, who.email, who.password),
    { base: A, who: seeded.alice },
  );
  expect(channel).toBe("Общий");
  return errors;
}

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

test("join a voice channel, mute, deafen and leave", async ({ page }) => {
  const errors = await openVoice(page);
  const stage = page.getByRole("list", { name: "Сцена" });
  const me = stage.locator("li[data-local=true]");

  await page.getByRole("button", { name: "Войти" }).click();
  await expect(page.locator("main")).toHaveAttribute("data-state", "connected");
  await expect(stage.locator("li")).toHaveText(["Алиса", "Глеб"]);
  await expect(me).toHaveAttribute("data-mic", "true");

  await page.getByRole("button", { name: "Микрофон" }).click();
  await expect(page.getByTestId("mic")).toHaveText("off");
  await expect(me).toHaveAttribute("data-mic", "false");

  await page.getByRole("button", { name: "Звук" }).click();
  await expect(page.getByTestId("deafened")).toHaveText("yes");
  await expect(me).toHaveAttribute("data-deafened", "true");
  await page.getByRole("button", { name: "Звук" }).click();
  await expect(page.getByTestId("deafened")).toHaveText("no");
  // The user muted before deafening, so the microphone stays off.
  await expect(page.getByTestId("mic")).toHaveText("off");

  await page.getByRole("button", { name: "Выйти" }).click();
  await expect(page.locator("main")).toHaveAttribute(
    "data-state",
    "disconnected",
  );
  await expect(stage.locator("li")).toHaveCount(0);
  expect(errors).toEqual([]);
});

test("a full channel answers with the service's text and joins nothing", async ({
  page,
  request,
}) => {
  await openVoice(page);
  await setModes(request, A, { voiceFull: true });
  await page.getByRole("button", { name: "Войти" }).click();
  await expect(page.getByTestId("failure")).toHaveText("Канал заполнен");
  await expect(page.locator("main")).toHaveAttribute(
    "data-state",
    "disconnected",
  );
});

test("a lost media server fails over to the channel's other server", async ({
  page,
}) => {
  await openVoice(page);
  await page.getByRole("button", { name: "Войти" }).click();
  await expect(page.locator("main")).toHaveAttribute("data-state", "connected");
  const moved = await page.evaluate(async () => {
    const hub = window.pelkVoice.hub;
    const first = hub.last;
    first.drop(0);
    // The service hands out the same server again; the fake lets the move succeed.
    await new Promise((resolve) => setTimeout(resolve, 500));
    return { rooms: hub.rooms.length, state: hub.last.state };
  });
  expect(moved).toEqual({ rooms: 2, state: "connected" });
  await expect(page.locator("main")).toHaveAttribute("data-state", "connected");
});
