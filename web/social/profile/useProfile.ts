import { useEffect, useState } from "react";
import { memberPresence } from "../../kit";
import { ApiError } from "../../core/api/apiError";
import type { Profile } from "../../core/records/social";
import type { UserSummary } from "../../core/records/users";
import { profileCardData, type ProfileCardData } from "./profileCardData";
import type { ProfileSource } from "./profileTypes";

const targetKey = (target: ProfileSource["target"]) =>
  "userId" in target ? `id:${target.userId}` : `handle:${target.handle}`;

function failureText(error: unknown): string {
  return error instanceof ApiError && error.status === 404
    ? "Такого профиля нет"
    : "Не получилось открыть профиль";
}

/** Loads the person's profile and keeps it current while friends and blocks change. */
export function useProfile(source: ProfileSource): {
  data: ProfileCardData | null;
  error: string | null;
} {
  const { api, target, social } = source;
  const key = targetKey(target);
  const [loaded, setLoaded] = useState<{
    key: string;
    profile: Profile | null;
    error: string | null;
  } | null>(null);
  // Fetched again when the person's place in the social lists changes, so relation and
  // buttons follow an action; never for another friend going online or away.
  const relation = relationKey(target, social);

  useEffect(() => {
    let current = true;
    const request =
      "userId" in target
        ? api.profile(target.userId)
        : api.profileByHandle(target.handle);
    request.then(
      (profile) => current && setLoaded({ key, profile, error: null }),
      (error: unknown) =>
        current && setLoaded({ key, profile: null, error: failureText(error) }),
    );
    // An answer for an earlier person, or an earlier state of the lists, is dropped.
    return () => {
      current = false;
    };
  }, [api, key, relation]);

  // A new person clears what the card showed before.
  if (!loaded || loaded.key !== key) return { data: null, error: null };
  if (!loaded.profile) return { data: null, error: loaded.error };
  return { data: cardDataOf(loaded.profile, source), error: null };
}

/** Where the person stands in the user's lists: friend, request either way, blocked. */
function relationKey(
  target: ProfileSource["target"],
  social: ProfileSource["social"],
): string {
  const isPerson =
    "userId" in target
      ? (user: UserSummary) => user.id === target.userId
      : (user: UserSummary) =>
          user.handle?.toLowerCase() === target.handle.toLowerCase();
  const lists = social?.friends;
  const place = !lists
    ? "unknown"
    : (["friends", "incoming", "outgoing"] as const).find((list) =>
        lists[list].some((entry) => isPerson(entry.user)),
      );
  const blocked = social?.blocked?.some(isPerson) ?? null;
  return `${place ?? "none"}:${blocked}`;
}

function cardDataOf(profile: Profile, source: ProfileSource): ProfileCardData {
  const { me, detail, voiceOf, callItems } = source;
  const id = profile.user.id;
  const member = detail?.members?.find((m) => m.user.id === id) ?? null;
  const voice = voiceOf(id);
  const canCall =
    id !== me.id &&
    voice === null &&
    member !== null &&
    memberPresence(member) !== "offline";
  const item = canCall
    ? callItems(id).find((entry) => entry.type === undefined && !entry.disabled)
    : undefined;
  const call =
    item && item.type === undefined
      ? { label: item.label, onCall: item.onSelect }
      : null;
  return profileCardData(profile, { detail, member, me, voice, call });
}
