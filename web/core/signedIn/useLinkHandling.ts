import { useEffect, useRef, useState } from "react";
import { toast } from "../../kit";
import type { ApiClient } from "../api/apiClient";
import type { AppLink } from "../links/appLink";
import type { Channel } from "../records/communities";
import { linkFailureText } from "./linkFailureText";

interface LinkHandlingArgs {
  api: ApiClient;
  link: AppLink | null;
  /** Links wait until the community list is known. */
  loaded: boolean;
  refresh: () => Promise<void>;
  select: (communityId: string) => void;
  /** A linked channel, once its community is selected. */
  onChannel: (channel: Channel) => void;
  onLinkHandled: () => void;
}

/**
 * Opens an incoming link once the community list is known. Invites are joined here; a
 * linked channel is looked up and handed on. Returns the handle of a profile link to show.
 */
export function useLinkHandling({
  api,
  link,
  loaded,
  refresh,
  select,
  onChannel,
  onLinkHandled,
}: LinkHandlingArgs): [string | null, () => void] {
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
        select(community.id);
        toast(`Вы в сообществе «${community.name}»`, { kind: "success" });
        channelId = link.channelId ?? null;
      }
      if (channelId === null) return;
      const channel = await api.channel(channelId);
      select(channel.community_id);
      onChannel(channel);
    };
    open()
      .catch((error: unknown) =>
        toast(linkFailureText(link, error), { kind: "error" }),
      )
      .finally(finish);
  }, [api, link, loaded, refresh, select, onChannel, onLinkHandled]);

  return [profileHandle, () => setProfileHandle(null)];
}
