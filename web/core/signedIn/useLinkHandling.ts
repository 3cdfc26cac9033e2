import { useEffect, useRef, useState } from "react";
import { toast } from "../../kit";
import type { ApiClient } from "../api/apiClient";
import type { AppLink } from "../links/appLink";
import { linkFailureText } from "./linkFailureText";

interface LinkHandlingArgs {
  api: ApiClient;
  link: AppLink | null;
  /** Links wait until the community list is known. */
  loaded: boolean;
  refresh: () => Promise<void>;
  onLinkHandled: () => void;
}

/**
 * Opens an incoming link once the community list is known. Invites are joined here; a
 * channel is looked up, and joining its voice or opening its chat waits for the workspace.
 * Returns the handle of a profile link to show.
 */
export function useLinkHandling({
  api,
  link,
  loaded,
  refresh,
  onLinkHandled,
}: LinkHandlingArgs): string | null {
  const [profileHandle, setProfileHandle] = useState<string | null>(null);
  const handling = useRef<string | null>(null);

  useEffect(() => {
    if (link === null || !loaded) return;
    const key = JSON.stringify(link);
    if (handling.current === key) return;
    handling.current = key;
    const finish = () => {
      handling.current = null;
      onLinkHandled();
    };
    if (link.kind === "user") {
      setProfileHandle(link.handle);
      finish();
      return;
    }
    const open = async () => {
      let channelId = link.kind === "channel" ? link.id : null;
      if (link.kind === "invite") {
        const community = await api.joinInvite(link.code);
        await refresh();
        toast(`Вы в сообществе «${community.name}»`, { kind: "success" });
        channelId = link.channelId ?? null;
      }
      if (channelId !== null) await api.channel(channelId);
    };
    open()
      .catch((error: unknown) =>
        toast(linkFailureText(link, error), { kind: "error" }),
      )
      .finally(finish);
  }, [api, link, loaded, refresh, onLinkHandled]);

  return profileHandle;
}
