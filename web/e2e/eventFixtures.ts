import type { ServiceClient } from "./serviceTest";

// Events for browser and service tests: the seeded community as one account sees it, and an
// event's fields as the editor sends them, each test changing only what it is about.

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

export function eventDraft(
  channelId: string,
  fields: Record<string, unknown> = {},
) {
  return {
    kind: "train",
    name: "Тренировка",
    starts_at: new Date(Date.now() + 3 * 3_600_000).toISOString(),
    duration_min: 60,
    channel_id: channelId,
    party: false,
    invite: { all: true, roles: [], users: [] },
    cap: 0,
    gather_min: 10,
    ready: false,
    description: "",
    repeat: null,
    post_channel_id: null,
    mention: false,
    ...fields,
  };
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
