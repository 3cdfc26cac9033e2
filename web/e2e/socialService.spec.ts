import { expect, test, type APIRequestContext } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";

// The development service's friends, blocks and direct chats, and who hears what of them.

const [base] = serviceUrls;
let open: { close: () => void }[] = [];

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(() => {
  for (const client of open) client.close();
  open = [];
});

async function client(
  request: APIRequestContext,
  who: (typeof seeded)["alice"],
) {
  const c = await connectAs(request, base, who);
  open.push(c);
  return c;
}

test("a friend request, its answer and a direct chat with read marks", async ({
  request,
}) => {
  const alice = await client(request, seeded.alice);
  const vera = await client(request, seeded.vera);

  const asked = await vera.call("POST", "/api/friends", { user_id: alice.id });
  expect(asked.body.outgoing.map((f: any) => f.user.id)).toEqual([alice.id]);
  await alice.heard("friends.changed");
  const pending = await alice.call("GET", "/api/friends");
  expect(pending.body.incoming.map((f: any) => f.user.id)).toEqual([vera.id]);
  const accepted = await alice.call("POST", `/api/friends/${vera.id}/accept`);
  expect(accepted.body.friends.map((f: any) => f.user.id)).toEqual([vera.id]);

  const opened = await alice.call("POST", "/api/dms", { user_id: vera.id });
  expect(opened.body).toMatchObject({ request: null, can_write: true });
  const chatId = opened.body.id;
  const sent = await alice.call("POST", `/api/dms/${chatId}/messages`, {
    body: "привет, @vera",
  });
  expect(sent.body.mentions).toEqual([vera.id]);
  const [news] = await vera.heard("dm.message");
  expect(news.data).toMatchObject({
    chat_id: chatId,
    message: { id: sent.body.id },
  });
  await vera.call("POST", `/api/dms/${chatId}/typing`);
  expect((await alice.heard("dm.typing"))[0].data).toMatchObject({
    chat_id: chatId,
    user_id: vera.id,
    name: "Вера",
  });

  const [chat] = (await vera.call("GET", "/api/dms")).body;
  expect(chat).toMatchObject({ id: chatId, unread: 1 });
  expect(
    (
      await vera.call("POST", `/api/dms/${chatId}/read`, {
        message_id: sent.body.id,
      })
    ).status,
  ).toBe(204);
  await vera.heard("dm.read");
  expect((await vera.call("GET", "/api/dms")).body[0].unread).toBe(0);
  const page = await vera.call("GET", `/api/dms/${chatId}/messages`);
  expect(page.body.map((m: any) => m.body)).toEqual(["привет, @vera"]);
});

test("a chat with a stranger is a request; a block ends friendship and writing", async ({
  request,
}) => {
  const alice = await client(request, seeded.alice);
  const vera = await client(request, seeded.vera);
  const opened = await vera.call("POST", "/api/dms", { user_id: alice.id });
  expect(opened.body.request).toBe("outgoing");
  await alice.heard("dm.changed");
  const [incoming] = (await alice.call("GET", "/api/dms")).body;
  expect(incoming.request).toBe("incoming");
  const accepted = await alice.call("POST", `/api/dms/${incoming.id}/accept`);
  expect(accepted.body.request).toBeNull();

  const blocks = await alice.call("PUT", `/api/blocks/${vera.id}`);
  expect(blocks.body.map((u: any) => u.id)).toEqual([vera.id]);
  const [chat] = (await vera.call("GET", "/api/dms")).body;
  expect(chat.can_write).toBe(false);
  const refused = await vera.call("POST", `/api/dms/${chat.id}/messages`, {
    body: "эй",
  });
  expect(refused.status).toBe(403);
  const unblocked = await alice.call("DELETE", `/api/blocks/${vera.id}`);
  expect(unblocked.body).toEqual([]);
});

test("strangers without a shared community cannot write; unknown chats are not found", async ({
  request,
}) => {
  const gleb = await client(request, seeded.gleb);
  const alice = await client(request, seeded.alice);
  const refused = await gleb.call("POST", "/api/dms", { user_id: alice.id });
  expect(refused.status).toBe(403);
  const missing = await gleb.call(
    "GET",
    "/api/dms/01946930-e680-7000-8000-000000000000/messages",
  );
  expect(missing.status).toBe(404);
});
