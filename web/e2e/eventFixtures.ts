import { eventDraft } from "./eventDraft.mjs";
import type { ServiceClient } from "./serviceTest";

export { eventDraft };

// Events for browser and service tests: the seeded community as one account sees it, and new
// events made from the editor's fields.

export async function clubOf(client: Pick<ServiceClient, "call">) {
  const {
    body: [club],
  } = await client.call("GET", "/api/communities");
  const { body: detail } = await client.call(
    "GET",
    `/api/communities/${club.id}`,
  );
  const channel = (name: string) =>
    detail.channels.find((c: { name: string }) => c.name === name).id as string;
  return { id: club.id as string, channel };
}

/** A new event in "Общий" of the seeded community, made by the client. */
export async function createEvent(
  client: Pick<ServiceClient, "call">,
  fields: Record<string, unknown> = {},
) {
  const club = await clubOf(client);
  const made = await client.call(
    "POST",
    `/api/communities/${club.id}/events`,
    eventDraft(club.channel("Общий"), fields),
  );
  return made.body;
}
