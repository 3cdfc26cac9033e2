import { useEffect, useRef, useState } from "react";
import type { ApiClient } from "../../core/api/apiClient";
import { ApiError } from "../../core/api/apiError";
import type { Profile } from "../../core/records/social";
import { LOOKUP_MIN_LENGTH } from "./friendHandle";

/** Typing pauses this long before a handle is looked up. */
export const LOOKUP_DELAY_MS = 450;

export interface ProfileLookup {
  handle: string;
  profile: Profile | null;
  error: string | null;
}

/** The person with exactly this handle; null while the answer for it has not come. */
export function useProfileLookup(
  api: ApiClient,
  handle: string,
): ProfileLookup | null {
  const [result, setResult] = useState<ProfileLookup | null>(null);
  const current = useRef(handle);
  current.current = handle;

  useEffect(() => {
    if (handle.length < LOOKUP_MIN_LENGTH) return;
    // An answer about a handle the field no longer holds is dropped.
    const settle = (found: ProfileLookup) => {
      if (current.current === handle) setResult(found);
    };
    const timer = setTimeout(() => {
      api.profileByHandle(handle).then(
        (profile) => settle({ handle, profile, error: null }),
        (error: unknown) =>
          settle({
            handle,
            profile: null,
            error:
              error instanceof ApiError && error.status === 404
                ? "Такого ника нет"
                : "Не получилось найти",
          }),
      );
    }, LOOKUP_DELAY_MS);
    return () => clearTimeout(timer);
  }, [api, handle]);

  return result?.handle === handle ? result : null;
}
