import { expect, test, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";
import {
  closePersonContexts,
  joinVoice,
  rail,
  signedIn,
} from "./workspacePage";

// A moderator's hand as Vera sees it on the page users load, in a voice call: the strip says
// why she cannot speak, the microphone says it too, and a timeout names one end time everywhere.

const [base] = serviceUrls;
const MUTED =
  "Модератор заглушил вас: вы всех слышите, но говорить не можете, пока он не вернёт голос";

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

const strip = (page: Page, text: string | RegExp) =>
  page.locator(".main-area .strip", { hasText: text });

test("Вера muted and then timed out in a call reads why on the strip, the microphone and the chat", async ({
  browser,
  request,
}) => {
  test.setTimeout(90_000);
  const alice = await connectAs(request, base, seeded.alice);
  try {
    const vera = await signedIn(browser, seeded.vera);
    const [club] = (await alice.call("GET", "/api/communities")).body;
    const login = await request.post(`${base}/api/auth/login`, {
      headers: { "X-Client-Version": "0.22.1" },
      data: seeded.vera,
    });
    const veraId = (await login.json()).user.id;
    const member = `/api/communities/${club.id}/members/${veraId}`;
    await joinVoice(vera, "Общий");
    // The mute reaches the room only once the media server has reported her in it.
    await expect
      .poll(
        async () => {
          const { body } = await alice.call(
            "GET",
            `/api/communities/${club.id}`,
          );
          const general = body.channels.find(
            (c: { name: string }) => c.name === "Общий",
          );
          return general.voice.map((o: { user_id: string }) => o.user_id);
        },
        { timeout: 30_000 },
      )
      .toContain(veraId);

    await alice.call("POST", `${member}/voice`, { action: "mute" });
    await expect(strip(vera, MUTED)).toBeVisible();
    await expect(
      vera.getByRole("button", { name: "Заглушены модератором" }).first(),
    ).toBeDisabled();
    await vera.screenshot({ path: test.info().outputPath("muted-strip.png") });

    // A timeout on top of the mute names its end in all three places.
    await alice.call("POST", `${member}/timeout`, { minutes: 30 });
    const timedOut = strip(
      vera,
      /^У вас тайм-аут до (.+): можно слушать и читать, говорить и писать нельзя$/,
    );
    await expect(timedOut).toBeVisible({ timeout: 15_000 });
    const until = /до (.+): можно/.exec(
      (await timedOut.textContent()) ?? "",
    )?.[1];
    await expect(
      vera
        .getByRole("button", { name: `Тайм-аут до ${until}: только слушать` })
        .first(),
    ).toBeVisible();
    await vera.locator(".text-channel", { hasText: "общий-чат" }).click();
    await expect(vera.locator(".main-area")).toContainText(
      `Тайм-аут до ${until}: писать нельзя, читать можно`,
    );
  } finally {
    alice.close();
  }
});

test("a timeout in another community shows no strip while Вера talks in «Клуб pelk» and looks at that community", async ({
  browser,
  request,
}) => {
  test.setTimeout(90_000);
  const alice = await connectAs(request, base, seeded.alice);
  const veraApi = await connectAs(request, base, seeded.vera);
  try {
    const other = (
      await alice.call("POST", "/api/communities", { name: "Тихая гавань" })
    ).body;
    const { code } = (
      await alice.call("POST", `/api/communities/${other.id}/invites`, {
        expires_in_hours: 1,
      })
    ).body;
    await veraApi.call("POST", `/api/invites/${code}/join`);
    const veraId = (await veraApi.call("GET", "/api/auth/me")).body.id;
    await alice.call(
      "POST",
      `/api/communities/${other.id}/members/${veraId}/timeout`,
      { minutes: 30 },
    );

    const vera = await signedIn(browser, seeded.vera);
    await joinVoice(vera, "Общий");
    await rail(vera)
      .getByRole("button", { name: /Тихая гавань/ })
      .click();
    await expect(
      rail(vera).getByRole("button", { name: /Тихая гавань/ }),
    ).toHaveAttribute("aria-current", "true");
    await expect(strip(vera, /тайм-аут/)).toHaveCount(0);
    await expect(
      vera.getByRole("button", { name: "Выключить микрофон" }).first(),
    ).toBeEnabled();
  } finally {
    alice.close();
    veraApi.close();
  }
});
