import type { ServiceClient } from "./serviceTest";

/**
 * The seeded community as its owner sees it: channels and system roles by name, the live
 * occupants of a voice channel, and the id of «Участник 1», a member with no extra roles.
 */
export async function club(alice: ServiceClient) {
  const [community] = (await alice.call("GET", "/api/communities")).body;
  const detail = async () =>
    (await alice.call("GET", `/api/communities/${community.id}`)).body;
  const first = await detail();
  const channel = (name: string): string =>
    first.channels.find((c: { name: string }) => c.name === name).id;
  const role = (system: string): string =>
    first.roles.find((r: { system: string | null }) => r.system === system).id;
  const occupants = async (id: string) =>
    ((await detail()).channels.find((c: { id: string }) => c.id === id)
      ?.voice ?? null) as { user_id: string }[] | null;
  const page = await alice.call(
    "GET",
    `/api/communities/${community.id}/members?limit=50&version=${first.members_version}`,
  );
  const extra = page.body.members.find(
    (m: { user: { display_name: string } }) =>
      m.user.display_name === "Участник 1",
  ).user.id as string;
  return { id: community.id as string, channel, role, occupants, extra };
}
