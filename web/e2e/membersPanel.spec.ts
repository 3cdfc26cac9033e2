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

test("a long list: the first frame holds the top rows only, then every row is there in order to scroll to and tab through", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  // The rows the panel's first commit held, counted as they entered the document (before any
  // frame could follow), in a start with the session stored.
  await alice.addInitScript(() => {
    new MutationObserver((_, observer) => {
      const rows = document.querySelectorAll(".member-item").length;
      if (rows === 0) return;
      (window as { firstRows?: number }).firstRows = rows;
      observer.disconnect();
    }).observe(document, { subtree: true, childList: true });
  });
  await alice.reload();
  const panel = alice.getByRole("complementary", { name: "Участники" });
  const rows = panel.locator(".member-item");
  const heading = await panel.locator(".members-panel-head").innerText();
  const members = Number(heading.match(/\d+/)![0]);
  expect(members).toBeGreaterThan(40);
  await expect(rows).toHaveCount(members);
  const firstRows = await alice.evaluate(
    () => (window as { firstRows?: number }).firstRows,
  );
  // A 720 px window shows about 15 rows; with the overscan the first frame holds at most 22.
  expect(firstRows).toBeGreaterThanOrEqual(15);
  expect(firstRows).toBeLessThanOrEqual(22);

  // Scrolled to its end the list shows its last row, at the end of the list's full height.
  const list = panel.locator(".member-groups");
  await list.evaluate((node) => node.scrollTo(0, node.scrollHeight));
  await expect(rows.last()).toBeInViewport();
  const last = await rows.last().boundingBox();
  const box = await list.boundingBox();
  expect(last!.y + last!.height).toBeLessThanOrEqual(box!.y + box!.height);
  await list.evaluate((node) => node.scrollTo(0, 0));

  // Tab from the first row walks the rows in their order, well past the first screenful, and
  // the focused row is scrolled into view.
  const names = await panel
    .locator(".member-name")
    .evaluateAll((nodes) => nodes.map((node) => node.firstChild!.textContent));
  await rows.first().locator(".member-open").focus();
  const walked = [names[0]];
  for (let press = 0; press < 90 && walked.length < 30; press += 1) {
    await alice.keyboard.press("Tab");
    const name = await alice.evaluate(
      () =>
        document.activeElement
          ?.closest(".member-item")
          ?.querySelector(".member-name")?.firstChild?.textContent ?? null,
    );
    if (name !== walked.at(-1)) walked.push(name!);
  }
  expect(walked).toEqual(names.slice(0, 30));
  await expect(rows.nth(29).locator(":focus")).toHaveCount(1);
  await expect(rows.nth(29)).toBeInViewport();
});
