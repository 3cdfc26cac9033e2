import { expect, test } from "@playwright/test";
import { serviceUrls } from "./env";
import { shootBothDesigns } from "./designShots";
import { closePersonContexts, signedIn } from "./workspacePage";
import { resetServices, seeded } from "./serviceControl";

// The members panel of the page users load, against the development service.

const [A] = serviceUrls;
const version = { "X-Client-Version": "0.22.1" };

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

test("«Сделать участником» in a member's menu makes a guest a member", async ({
  browser,
  request,
}) => {
  // Vera, a registered account, has been made a guest of the club.
  const login = await request.post(`${A}/api/auth/login`, {
    headers: version,
    data: seeded.alice,
  });
  const headers = {
    ...version,
    Authorization: `Bearer ${(await login.json()).token}`,
  };
  const [club] = await (
    await request.get(`${A}/api/communities`, { headers })
  ).json();
  const membersUrl = `${A}/api/communities/${club.id}/members`;
  const veraRole = async () => {
    const page = await (
      await request.get(membersUrl, {
        headers,
        params: { limit: 500, version: "v0" },
      })
    ).json();
    return page.members.find(
      (m: { user: { display_name: string } }) => m.user.display_name === "Вера",
    ).role as string;
  };
  const veraId = (
    await (
      await request.post(`${A}/api/auth/login`, {
        headers: version,
        data: seeded.vera,
      })
    ).json()
  ).user.id;
  const demoted = await request.patch(`${membersUrl}/${veraId}`, {
    headers,
    data: { role: "guest" },
  });
  expect(demoted.status()).toBe(204);

  const alice = await signedIn(browser, seeded.alice);
  const members = alice.getByRole("complementary", { name: "Участники" });
  const actions = members.getByRole("button", { name: "Действия: Вера" });
  await actions.click();
  await alice.getByRole("menuitem", { name: "Сделать участником" }).click();
  await expect.poll(veraRole).toBe("member");
  // The socket's member update reaches the page: the menu no longer offers it.
  await actions.click();
  await expect(
    alice.getByRole("menuitem", { name: "Убрать из сообщества" }),
  ).toBeVisible();
  await expect(
    alice.getByRole("menuitem", { name: "Сделать участником" }),
  ).toHaveCount(0);
});

test("a hidden panel leaves a button with the same count; it brings the panel back with the focus", async ({
  browser,
  request,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const panel = alice.getByRole("complementary", { name: "Участники" });
  const heading = await panel.locator(".members-panel-head").innerText();
  const count = Number(heading.match(/\d+/)![0]);
  await panel
    .getByRole("button", { name: "Свернуть список участников" })
    .click();
  await expect(panel).toHaveCount(0);
  const show = alice.getByRole("button", {
    name: `Показать участников сообщества, ${count}`,
  });
  await expect(show).toBeFocused();

  // Someone joins by the invite: the button counts them too.
  const joined = await request.post(`${A}/api/auth/register`, {
    headers: version,
    data: {
      email: "dasha@pelk.test",
      password: "dasha-pass-1",
      display_name: "Даша",
    },
  });
  const headers = {
    ...version,
    Authorization: `Bearer ${(await joined.json()).token}`,
  };
  expect(
    (
      await request.post(`${A}/api/invites/${seeded.invite}/join`, { headers })
    ).ok(),
  ).toBe(true);
  await expect(
    alice.getByRole("button", {
      name: `Показать участников сообщества, ${count + 1}`,
    }),
  ).toBeVisible();

  await alice
    .getByRole("button", { name: /^Показать участников сообщества/ })
    .click();
  await expect(panel).toBeVisible();
  await expect(
    panel.getByRole("button", { name: "Свернуть список участников" }),
  ).toBeFocused();
});

test("the own row carries a menu where badges are handed out: a moderator gives himself a role under his own, the owner gets no «Роли»", async ({
  browser,
  request,
}, info) => {
  test.setTimeout(90_000);
  const signIn = async (who: { email: string; password: string }) => {
    const answer = await (
      await request.post(`${A}/api/auth/login`, { headers: version, data: who })
    ).json();
    return {
      id: answer.user.id as string,
      headers: { ...version, Authorization: `Bearer ${answer.token}` },
    };
  };
  const owner = await signIn(seeded.alice);
  const boris = await signIn(seeded.boris);
  const [club] = await (
    await request.get(`${A}/api/communities`, { headers: owner.headers })
  ).json();
  const duty = await (
    await request.post(`${A}/api/communities/${club.id}/roles`, {
      headers: owner.headers,
      data: { name: "Дежурный", color: "green", permissions: 0, hoist: false },
    })
  ).json();
  expect(
    (
      await request.post(`${A}/api/communities/${club.id}/badges`, {
        headers: owner.headers,
        data: {
          name: "Капитан",
          description: "",
          icon: "crown",
          color: "amber",
        },
      })
    ).ok(),
  ).toBe(true);
  const borisRoles = async () => {
    const page = await (
      await request.get(`${A}/api/communities/${club.id}/members`, {
        headers: owner.headers,
        params: { limit: 500, version: "v0" },
      })
    ).json();
    return page.members.find(
      (m: { user: { id: string } }) => m.user.id === boris.id,
    ).roles as string[];
  };

  // Boris moderates: badges and roles below his own, himself included.
  const page = await signedIn(browser, seeded.boris);
  const members = page.getByRole("complementary", { name: "Участники" });
  const own = members.getByRole("button", { name: "Действия: Борис" });
  await own.click();
  await page.getByRole("menuitem", { name: "Роли" }).click();
  await expect(
    page.getByRole("menuitemradio", { name: "Модератор" }),
  ).toHaveCount(0);
  await expect(page.getByRole("menuitem", { name: "Бейджи" })).toBeVisible();
  await shootBothDesigns(page, info, "own-row-menu");
  await page.getByRole("menuitemradio", { name: "Дежурный" }).click();
  await expect.poll(borisRoles).toContain(duty.id);
  // The member event reaches the page: the role shows checked, and takes off again.
  await own.click();
  await page.getByRole("menuitem", { name: "Роли" }).click();
  const held = page.getByRole("menuitemradio", { name: "Дежурный" });
  await expect(held).toBeChecked();
  await held.click();
  await expect.poll(borisRoles).not.toContain(duty.id);

  // The owner hands out badges too, but is never offered roles of her own.
  const alice = await signedIn(browser, seeded.alice);
  await alice
    .getByRole("complementary", { name: "Участники" })
    .getByRole("button", { name: "Действия: Алиса" })
    .click();
  await expect(alice.getByRole("menuitem", { name: "Бейджи" })).toBeVisible();
  await expect(alice.getByRole("menuitem", { name: "Роли" })).toHaveCount(0);

  // Vera hands out nothing: her own row has no menu.
  const vera = await signedIn(browser, seeded.vera);
  await expect(
    vera
      .getByRole("complementary", { name: "Участники" })
      .locator(".member-item.is-me"),
  ).toBeVisible();
  await expect(
    vera.getByRole("button", { name: "Действия: Вера" }),
  ).toHaveCount(0);
});
