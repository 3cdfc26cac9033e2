import { useEffect, useRef, useState } from "react";
import type { ApiClient } from "../core/api/apiClient";
import { failureText } from "./failureText";

export type InviteState = { code: string } | { error: string } | null;

/**
 * A new invite for each opening of the dialog. The ref keeps a re-run of the mount effect
 * (development's double mount) from making a second one.
 */
export function useFreshInvite(
  api: ApiClient,
  communityId: string,
): InviteState {
  const [state, setState] = useState<InviteState>(null);
  const asked = useRef(false);
  useEffect(() => {
    if (asked.current) return;
    asked.current = true;
    api.createInvite(communityId).then(
      ({ code }) => setState({ code }),
      (error: unknown) => setState({ error: failureText(error) }),
    );
  }, [api, communityId]);
  return state;
}
