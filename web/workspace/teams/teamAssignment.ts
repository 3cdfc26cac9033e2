import { cutToCodePoints } from "../../chat/codePoints";

// The split dialog's two teams as data: who is in which team, their names and captains.
// Each change gives a new value; people in neither team stay in the channel.

export type TeamIndex = 0 | 1;
type Pair<T> = readonly [T, T];

export interface TeamsState {
  teams: Pair<readonly string[]>;
  names: Pair<string>;
  captains: Pair<string | null>;
}

export const TEAM_NAME_MAX = 32;
export const DEFAULT_TEAM_NAMES: Pair<string> = ["Команда A", "Команда B"];

export const initialTeams = (): TeamsState => ({
  teams: [[], []],
  names: DEFAULT_TEAM_NAMES,
  captains: [null, null],
});

export const teamName = (text: string) => cutToCodePoints(text, TEAM_NAME_MAX);

const both = <T>(make: (i: TeamIndex) => T): Pair<T> => [make(0), make(1)];

/** People in neither team, in the order given. */
export function poolOf(state: TeamsState, people: readonly string[]): string[] {
  const placed = new Set([...state.teams[0], ...state.teams[1]]);
  return people.filter((id) => !placed.has(id));
}

/** The team that picks next: A unless it already has more people than B. */
export const pickingTeam = (state: TeamsState): TeamIndex =>
  state.teams[0].length <= state.teams[1].length ? 0 : 1;

/** Puts a person into a team, or back into the pool (which also takes a captain's mark). */
export function assign(
  state: TeamsState,
  id: string,
  team: TeamIndex | null,
): TeamsState {
  return {
    ...state,
    teams: both((i) => [
      ...state.teams[i].filter((x) => x !== id),
      ...(i === team ? [id] : []),
    ]),
    captains:
      team === null
        ? both((i) => (state.captains[i] === id ? null : state.captains[i]))
        : state.captains,
  };
}

/** Makes a person that team's captain; the team takes their name. */
export function makeCaptain(
  state: TeamsState,
  id: string,
  team: TeamIndex,
  name: string,
): TeamsState {
  const placed = assign(state, id, team);
  return {
    ...placed,
    captains: both((i) =>
      i === team ? id : placed.captains[i] === id ? null : placed.captains[i],
    ),
    names: both((i) =>
      i === team ? teamName(`Команда ${name}`) : placed.names[i],
    ),
  };
}

/** Both teams back to their captains alone. */
export const captainsOnly = (state: TeamsState): TeamsState => ({
  ...state,
  teams: both((i) => (state.captains[i] ? [state.captains[i]] : [])),
});

/** Fisher–Yates: from the last position down to the second, swap with one at or before it. */
export function shuffled<T>(items: readonly T[], random: () => number): T[] {
  const list = [...items];
  for (let i = list.length - 1; i > 0; i -= 1) {
    const j = Math.floor(random() * (i + 1));
    [list[i], list[j]] = [list[j], list[i]];
  }
  return list;
}

/** Both teams keep only their captains; everyone else, shuffled, fills the smaller team. */
export function shuffle(
  state: TeamsState,
  people: readonly string[],
  random: () => number = Math.random,
): TeamsState {
  const captains = new Set(state.captains.filter((c) => c !== null));
  let next = captainsOnly(state);
  for (const id of shuffled(
    people.filter((p) => !captains.has(p)),
    random,
  ))
    next = assign(next, id, pickingTeam(next));
  return next;
}
