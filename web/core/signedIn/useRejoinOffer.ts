import { useCallback, useEffect, useRef, useState } from "react";
import { ApiError } from "../api/apiError";
import { isDesktop } from "../bridge";
import type { Channel } from "../records/communities";
import type { ChannelRef, RejoinRecord, RejoinStore } from "./features";
import {
  clearLastVoice,
  isAutoConnectEnabled,
  loadLastVoice,
} from "./lastVoice";

export interface RejoinOffer extends RejoinRecord {
  viaLink?: boolean;
}

interface RejoinArgs {
  store: RejoinStore | undefined;
  userId: string;
  disconnected: boolean;
  /** The community list has loaded. */
  loaded: boolean;
  channelLink: boolean;
  join: (offer: RejoinOffer) => Promise<Channel | null>;
  setNotice: (text: string | null) => void;
  reportError: (error: unknown) => void;
}

function initialOffer(
  store: RejoinStore | undefined,
  userId: string,
): RejoinOffer | null {
  const left = store?.load(userId) ?? null;
  if (left) return left;
  if (!isAutoConnectEnabled()) return null;
  const last = loadLastVoice(userId);
  return last ? { ...last, at: Date.now() } : null;
}

/** The voice channel offered for re-entry: after an update, at start, or from a link. */
export function useRejoinOffer({
  store,
  userId,
  disconnected,
  loaded,
  channelLink,
  join,
  setNotice,
  reportError,
}: RejoinArgs) {
  const [offer, setOffer] = useState<RejoinOffer | null>(() =>
    initialOffer(store, userId),
  );
  useEffect(() => store?.clear(), [store]);
  useEffect(() => {
    if (!disconnected) setOffer(null);
  }, [disconnected]);

  const latest = useRef({ offer, join, setNotice, reportError });
  latest.current = { offer, join, setNotice, reportError };

  const onRejoin = useCallback(() => {
    const { offer: taken, join: joinOffer } = latest.current;
    if (!taken) return;
    setOffer(null);
    joinOffer(taken)
      .then((channel) => {
        if (channel) return;
        clearLastVoice();
        latest.current.setNotice(`Канала «${taken.channelName}» больше нет`);
      })
      .catch((error: unknown) => {
        if (
          error instanceof ApiError &&
          (error.status === 404 || error.status === 403)
        )
          clearLastVoice();
        else latest.current.reportError(error);
      });
  }, []);

  // The desktop re-enters by itself, once, unless a link asks for another channel.
  const autoDone = useRef(false);
  useEffect(() => {
    if (!isDesktop || autoDone.current || !offer || !loaded || channelLink)
      return;
    autoDone.current = true;
    onRejoin();
  }, [offer, loaded, channelLink, onRejoin]);

  const offerFromLink = useCallback(
    (channel: ChannelRef) =>
      setOffer({
        userId,
        communityId: channel.community_id,
        channelId: channel.id,
        channelName: channel.name,
        at: Date.now(),
        viaLink: true,
      }),
    [userId],
  );

  const saveForUpdate = useCallback(
    (channel: Channel) =>
      store?.save({
        userId,
        communityId: channel.community_id,
        channelId: channel.id,
        channelName: channel.name,
      }),
    [store, userId],
  );

  const onUpdateFailed = useCallback(() => {
    setOffer(store?.load(userId) ?? null);
    store?.clear();
  }, [store, userId]);

  return {
    offer,
    onRejoin,
    onDismiss: () => setOffer(null),
    offerFromLink,
    saveForUpdate,
    onUpdateFailed,
  };
}
