import { useCallback, useMemo, useRef, useState } from "react";
import type { ApiClient } from "../../core/api/apiClient";
import { ApiError } from "../../core/api/apiError";
import { LOOKUP_MIN_LENGTH } from "./friendHandle";

interface HandleMemory {
  /** handle -> whether such a person exists, as the service answered. */
  known: Map<string, boolean>;
  /** Handles asked about on this page: none is asked twice. */
  asked: Set<string>;
}

/**
 * Whether an "@handle" in a message names a real person. Unknown handles are looked up once
 * per page; the answer re-renders the chats so that the mention lights up.
 */
export function useKnownHandle(api: ApiClient): (handle: string) => boolean {
  const memory = useRef<HandleMemory>({ known: new Map(), asked: new Set() });
  const [version, setVersion] = useState(0);

  const remember = useCallback((handle: string, exists: boolean) => {
    memory.current.known.set(handle, exists);
    setVersion((n) => n + 1);
  }, []);

  const lookUp = useCallback(
    (handle: string) => {
      memory.current.asked.add(handle);
      api.profileByHandle(handle).then(
        () => remember(handle, true),
        (error: unknown) => {
          // Only a clear "no such person" is worth keeping; a failed call just stays unknown.
          if (error instanceof ApiError && error.status === 404)
            remember(handle, false);
        },
      );
    },
    [api, remember],
  );

  // A new function after every answer (the version in the deps), so that the views asking
  // it draw again. The lookup starts after the render that asked.
  return useMemo(
    () => (handle: string) => {
      const { known, asked } = memory.current;
      const cached = known.get(handle);
      if (cached !== undefined) return cached;
      if (handle.length >= LOOKUP_MIN_LENGTH && !asked.has(handle))
        queueMicrotask(() => {
          if (!memory.current.asked.has(handle)) lookUp(handle);
        });
      return false;
    },
    [version, lookUp],
  );
}
