import { useEffect, useState } from "react";
import type { ApiClient } from "../api/apiClient";
import type { InvitePreview } from "../records/communities";

export const INVITE_GONE_TEXT = "Приглашение не найдено или устарело";

/** Loaded once per invite; a failure leaves guest entry possible and says so once. */
export function useInvitePreview(
  client: () => ApiClient,
  invite: string | null,
  channel: string | null,
  onFailure: (text: string) => void,
) {
  const [preview, setPreview] = useState<InvitePreview | null>(null);
  const [failed, setFailed] = useState(false);
  useEffect(() => {
    if (invite === null) return;
    let live = true;
    client()
      .invitePreview(invite, channel ?? undefined)
      .then(
        (found) => live && setPreview(found),
        () => {
          if (!live) return;
          setFailed(true);
          onFailure(INVITE_GONE_TEXT);
        },
      );
    return () => {
      live = false;
    };
    // The client and callback are fixed for the screen's life.
  }, [invite, channel]);
  return { preview, failed };
}
