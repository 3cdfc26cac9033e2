import { expect, test, type Browser, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { reportJoined, reportLeft } from "./mediaReports";
import { connectAs } from "./socketClient";
import { closePersonContexts, signedIn, voiceCard } from "./workspacePage";

// A ready check between two people in one voice channel of the page users load, while the service's clock runs ten minutes ahead of the browser's.

const [A] = serviceUrls;
const boris = { email: "boris@pelk.test", password: "boris-pass-1" };
const TEN_MINUTES = 10 * 60_000;

test.beforeEach(async ({ request }) => {
  await resetServices(request);
  const clock = await request.post(`${A}/__control/clock`, {
    data: { offset_ms: TEN_MINUTES },
  });
  expect(clock.status()).toBe(204);
});
test.afterEach(closePersonContexts);

/** Joins "Общий" through the media server. */
async function inGeneralVoice(page: Page) {
  await voiceCard(page, "Общий").dblclick();
  await expect(page.locator("section.room")).toBeVisible();
}

/** Alice's first signalling connection to a media server waits until `release` is called. */
async function holdFirstMediaConnection(page: Page) {
  let release = () => {};
  let reach = () => {};
  const released = new Promise<void>((resolve) => (release = resolve));
  const reached = new Promise<void>((resolve) => (reach = resolve));
  let first = true;
  await page.routeWebSocket(/\/rtc\b/, async (ws) => {
    const mine = first;
    first = false;
    if (mine) {
      reach();
      await released;
    }
    ws.connectToServer();
  });
  return { reached, release };
}

/** Алиса (the owner) and Борис (a moderator), both in "Общий". */
async function bothInGeneralVoice(browser: Browser) {
  const alice = await signedIn(browser, seeded.alice);
  const bob = await signedIn(browser, boris);
  await inGeneralVoice(alice);
  await inGeneralVoice(bob);
  return { alice, bob };
}

test("one asks, the other answers and changes his mind, and the result shows for 8 s", async ({
  browser,
}) => {
  test.setTimeout(90_000);
  const { alice, bob } = await bothInGeneralVoice(browser);

  await alice.getByRole("button", { name: "Готовность" }).click();
  const popover = alice.getByRole("dialog", { name: "Проверить готовность" });
  await expect(popover.getByRole("radio", { name: "30 с" })).toBeFocused();
  await alice.screenshot({ path: "test-results/ready-check-popover.png" });
  await popover.getByRole("radio", { name: "15 с" }).click();
  await popover.getByRole("button", { name: "Начать проверку" }).click();
  await expect(popover).toHaveCount(0);

  // The countdown follows the service's span, not its clock ten minutes ahead.
  const strip = alice.locator(".ready-strip");
  await expect(strip).toContainText("Проверка готовности");
  await expect(strip).toContainText("Запустили вы");
  await expect(
    strip.getByRole("img", { name: /^Осталось 1\d с$/ }),
  ).toBeVisible();
  await expect(strip.locator(".ready-clock-time")).toHaveText(/^0:1\d$/);
  await expect(alice.getByRole("button", { name: "Готовность" })).toHaveCount(
    0,
  );

  const prompt = bob.getByRole("region", { name: "Проверка готовности" });
  await expect(prompt).toContainText("Алиса проверяет готовность");
  await expect(prompt.locator(".ready-clock-time")).toHaveText(/^0:1\d$/);
  await alice.screenshot({ path: "test-results/ready-check-starter.png" });
  await bob.screenshot({ path: "test-results/ready-check-asked.png" });

  // "Не готов" by its key (F9 unless rebound), "Готов" by the button.
  await bob.keyboard.press("F9");
  await expect(prompt).toContainText("Вы не готовы");
  await expect(strip).toContainText("Готовы 1 из 2 · не готов 1");

  await prompt.getByRole("button", { name: /^Готов/ }).click();
  await expect(strip).toContainText("Все 2 готовы");
  const shownAt = Date.now();
  await expect(strip).toContainText(/За \d+ с\. Можно начинать/);
  await expect(bob.locator(".ready-strip")).toContainText("Все 2 готовы");
  await expect(prompt).toHaveCount(0);
  await alice.screenshot({ path: "test-results/ready-check-all.png" });

  // The result stays for a while before it goes; how soon it goes is no test's business.
  await expect(strip).toHaveCount(0, { timeout: 30_000 });
  expect(Date.now() - shownAt).toBeGreaterThan(6_500);
  // Asking is possible again once the result has gone.
  await expect(alice.getByRole("button", { name: "Готовность" })).toBeEnabled();
});

test("time runs out on a silent member; the starter asks again, then cancels", async ({
  browser,
}) => {
  test.setTimeout(90_000);
  const { alice, bob } = await bothInGeneralVoice(browser);

  await alice.getByRole("button", { name: "Готовность" }).click();
  await alice.getByRole("radio", { name: "15 с" }).click();
  await alice.getByRole("button", { name: "Начать проверку" }).click();
  const prompt = bob.getByRole("region", { name: "Проверка готовности" });
  await expect(prompt).toContainText("Алиса проверяет готовность");
  await expect(prompt).toHaveClass(/is-late/, { timeout: 10_000 });
  await expect(prompt).toContainText("Алиса ждёт ваш ответ");
  await bob.screenshot({ path: "test-results/ready-check-late.png" });

  // The service ends the check at its deadline; Борис, in the room, loses the card.
  const strip = alice.locator(".ready-strip");
  await expect(strip).toHaveClass(/is-some/, { timeout: 15_000 });
  await expect(strip).toContainText("Готовы 1 из 2");
  await expect(strip).toContainText("Не ответил: Борис");
  await alice.screenshot({ path: "test-results/ready-check-some.png" });
  await expect(bob.locator(".ready-strip")).toContainText("Не ответили: вы");
  await expect(prompt).toHaveCount(0);
  // The length chosen last time is offered first from now on.
  expect(
    await alice.evaluate(() => localStorage.getItem("pelk:ready-seconds")),
  ).toMatch(/:15\}$/);

  await strip.getByRole("button", { name: "Спросить ещё раз: 1" }).click();
  await expect(prompt).toContainText("Алиса проверяет готовность");
  await expect(strip).toContainText("Проверка готовности");
  await strip.getByRole("button", { name: "Отменить" }).click();
  await expect(strip).toContainText("Проверка отменена");
  await expect(strip).toContainText("Вы отменили");
  await expect(bob.locator(".ready-strip")).toContainText("Отменил Алиса");
  await expect(strip).toHaveCount(0, { timeout: 6_000 });
});

test("the service runs checks by its rules and marks who left the room", async ({
  request,
}) => {
  const alice = await connectAs(request, A, seeded.alice);
  const vera = await connectAs(request, A, {
    email: "vera@pelk.test",
    password: "vera-pass-1",
  });
  const [club] = await (
    await request.get(`${A}/api/communities`, { headers: alice.headers })
  ).json();
  const detail = await (
    await request.get(`${A}/api/communities/${club.id}`, {
      headers: alice.headers,
    })
  ).json();
  const general = detail.channels.find(
    (c: { name: string }) => c.name === "Общий",
  ).id;
  const post = (who: typeof alice, path: string, data?: object) =>
    request.post(`${A}/api/channels/${general}${path}`, {
      headers: who.headers,
      ...(data ? { data } : {}),
    });
  const detailOf = async (answer: Awaited<ReturnType<typeof post>>) =>
    (await answer.json()).detail;

  await reportJoined(A, { userId: alice.id, channelId: general });
  expect(
    await detailOf(await post(alice, "/ready-check", { seconds: 30 })),
  ).toBe("В канале нет никого, кроме вас");
  const veraSeat = await reportJoined(A, {
    userId: vera.id,
    channelId: general,
  });
  const refused = await post(vera, "/ready-check", { seconds: 30 });
  expect([refused.status(), await detailOf(refused)]).toEqual([
    403,
    "Недостаточно прав",
  ]);
  expect((await post(alice, "/ready-check", { seconds: 45 })).status()).toBe(
    422,
  );

  const started = await (
    await post(alice, "/ready-check", { seconds: 60 })
  ).json();
  expect(started).toMatchObject({ by: "Алиса", seconds: 60, done: false });
  expect(Date.parse(started.now) - Date.now()).toBeGreaterThan(9 * 60_000);
  expect(Date.parse(started.deadline) - Date.parse(started.now)).toBeCloseTo(
    60_000,
    -3,
  );
  expect(
    Object.fromEntries(
      started.participants.map((p: { user_id: string; state: string }) => [
        p.user_id,
        p.state,
      ]),
    ),
  ).toEqual({ [alice.id]: "ready", [vera.id]: "pending" });
  expect(
    await detailOf(await post(alice, "/ready-check", { seconds: 30 })),
  ).toBe("Проверка уже идёт");
  const heard = await vera.heard("ready.check");
  expect(heard[0].data.id).toBe(started.id);

  // Vera leaves the room: everyone still there is ready, so the check ends at once.
  await reportLeft(A, veraSeat);
  await expect
    .poll(
      () => alice.events.filter((e) => e.type === "ready.check").at(-1)?.data,
    )
    .toMatchObject({ done: true, cancelled: false });
  const last = alice.events.filter((e) => e.type === "ready.check").at(-1)!;
  expect(last.data.participants).toContainEqual({
    user_id: vera.id,
    name: "Вера",
    state: "left",
  });
  expect(
    await detailOf(await post(alice, "/ready-check/answer", { ready: true })),
  ).toBe("Проверка уже закончилась");
  alice.close();
  vera.close();
});

/** Records what the ready prompt plays in the frame it first appears in. */
async function watchPromptMotion(page: Page) {
  await page.evaluate(() => {
    const w = window as unknown as { __promptMotion: Promise<string[]> };
    w.__promptMotion = new Promise((resolve) => {
      const seen = () => {
        const prompt = document.querySelector(".ready-prompt");
        if (!prompt) return false;
        resolve(
          prompt
            .getAnimations()
            .map((a) => (a as CSSTransition).transitionProperty)
            .sort(),
        );
        return true;
      };
      if (seen()) return;
      new MutationObserver((_, observer) => {
        if (seen()) observer.disconnect();
      }).observe(document.body, { childList: true, subtree: true });
    });
  });
}

const promptMotion = (page: Page) =>
  page.evaluate(
    () =>
      (window as unknown as { __promptMotion: Promise<string[]> })
        .__promptMotion,
  );

async function useDesign(page: Page, design: string) {
  await page.evaluate((d) => {
    localStorage.setItem("pelk:design", d);
    window.dispatchEvent(new StorageEvent("storage", { key: "pelk:design" }));
  }, design);
}

async function askReady(alice: Page) {
  await alice.getByRole("button", { name: "Готовность" }).click();
  await alice
    .getByRole("dialog", { name: "Проверить готовность" })
    .getByRole("button", { name: "Начать проверку" })
    .click();
}

test("the prompt rises in only in the trial design, and only fades in there under reduced motion", async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const alice = await signedIn(browser, seeded.alice);
  const bob = await signedIn(browser, boris);
  const vera = await signedIn(browser, seeded.vera);
  await useDesign(bob, "classic");
  await useDesign(vera, "v2-light");
  for (const page of [alice, bob, vera]) await inGeneralVoice(page);
  await watchPromptMotion(bob);
  await watchPromptMotion(vera);
  await askReady(alice);
  expect(await promptMotion(bob)).toEqual([]);
  expect(await promptMotion(vera)).toEqual(["opacity", "transform"]);

  const strip = alice.locator(".ready-strip");
  await strip.getByRole("button", { name: "Отменить" }).click();
  await expect(strip).toHaveCount(0, { timeout: 10_000 });
  await vera.emulateMedia({ reducedMotion: "reduce" });
  await watchPromptMotion(vera);
  await askReady(alice);
  expect(await promptMotion(vera)).toEqual(["opacity"]);
  await expect(
    vera.getByRole("region", { name: "Проверка готовности" }),
  ).toBeVisible();
});

test("«Готовность» counts whom the room shows: Борис already there lets Алиса ask while her own connection is made, and she is alone once he leaves", async ({
  browser,
}) => {
  test.setTimeout(90_000);
  const alice = await signedIn(browser, seeded.alice);
  const bob = await signedIn(browser, boris);
  await inGeneralVoice(bob);
  const hold = await holdFirstMediaConnection(alice);
  await voiceCard(alice, "Общий").dblclick();
  await hold.reached;

  // Her own media connection is held: the stage shows her on the way in, and Борис.
  const room = alice.locator("section.room");
  await expect(room.locator(".tile", { hasText: "Борис" })).toBeVisible();
  const start = alice.getByRole("button", { name: "Готовность" });
  await expect(start).toBeEnabled();
  await expect(start).toHaveAttribute(
    "data-tip",
    "Спросить всех в канале «Готов?»",
  );

  hold.release();
  await expect(room.locator(".tile.is-connecting")).toHaveCount(0, {
    timeout: 20_000,
  });
  await expect(start).toBeEnabled();

  await bob
    .getByRole("button", { name: /Выйти из голоса|Отключиться/ })
    .first()
    .click();
  await expect(room.locator(".tile", { hasText: "Борис" })).toHaveCount(0, {
    timeout: 20_000,
  });
  await expect(start).toBeDisabled();
  await expect(start).toHaveAttribute(
    "data-tip",
    "В канале нет никого, кроме вас",
  );
});
