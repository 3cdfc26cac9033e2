import { SYSTEM_USER_ID } from "../../kit";
import type { CommunityDetail } from "../../core/records/communities";
import type { FriendEntry } from "../../core/records/social";
import type { UserSummary } from "../../core/records/users";
import { rankItems } from "./scoreText";
import type {
  FoundChannel,
  FoundPerson,
  LocalResult,
  SearchAction,
} from "./searchScopes";

export interface LocalSources {
  detail: CommunityDetail | null;
  friends: readonly FriendEntry[] | null;
  actions: readonly SearchAction[];
  meId: string;
}

const isSystem = (user: UserSummary) =>
  user.is_system === true || user.id === SYSTEM_USER_ID;

/** Friends, then members, one entry a person (a later record takes the earlier's place). */
function peopleOf({ detail, friends, meId }: LocalSources): FoundPerson[] {
  const friendIds = new Set((friends ?? []).map((f) => f.user.id));
  const byId = new Map<string, UserSummary>();
  for (const user of [
    ...(friends ?? []).map((f) => f.user),
    ...(detail?.members ?? []).map((m) => m.user),
  ])
    byId.set(user.id, user);
  return [...byId.values()]
    .filter((user) => user.id !== meId && !isSystem(user))
    .map((user) => ({ user, friend: friendIds.has(user.id) }));
}

function channelsOf(detail: CommunityDetail | null): FoundChannel[] {
  if (!detail) return [];
  return detail.channels.map((c) => ({
    id: c.id,
    community_id: c.community_id,
    community_name: detail.community.name,
    name: c.name,
    kind: c.kind,
  }));
}

/** What the palette finds without the service: channels, people and actions. */
export function localSearch(query: string, sources: LocalSources): LocalResult {
  const people = rankItems(
    peopleOf(sources),
    (p) => [p.user.display_name, p.user.handle],
    query,
  );
  return {
    channels: rankItems(channelsOf(sources.detail), (c) => [c.name], query),
    // Friends first, each side keeping its rank.
    people: [
      ...people.filter((p) => p.friend),
      ...people.filter((p) => !p.friend),
    ],
    messages: [],
    actions: rankItems(sources.actions, (a) => [a.title], query),
  };
}

export const foundNothing = (result: LocalResult) =>
  result.channels.length + result.people.length + result.actions.length === 0;
