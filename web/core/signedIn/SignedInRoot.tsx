import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import type { ApiClient } from "../api/apiClient";
import { isDesktop, setCloseGuard } from "../bridge";
import type { AppLink } from "../links/appLink";
import type { Channel } from "../records/communities";
import type { Me } from "../records/users";
import type { MeUpdate } from "../roots/useMainSession";
import { useRealtime, type VoiceAction } from "../realtime";
import { AfkWatch } from "./AfkWatch";
import { offerChannelQueue } from "./channelFull";
import { displayedVoice } from "./displayedVoice";
import type { ChannelRef, SignedInFeatures, SignedInVoice } from "./features";
import { useAudioHolder } from "./useAudioHolder";
import { useRememberLastVoice } from "./useRememberLastVoice";
import { clearLastVoice } from "./lastVoice";
import { useLinkHandling } from "./useLinkHandling";
import { useOverlayLink } from "./useOverlayLink";
import { enterQueuedChannel } from "./queueEntry";
import { useRejoinOffer } from "./useRejoinOffer";
import { handleVoiceAction } from "./voiceActions";
import { VoiceJoiner } from "./voiceJoiner";

interface SignedInRootProps<V extends SignedInVoice> {
  api: ApiClient;
  me: Me;
  onMe: (value: MeUpdate) => void;
  onLogout: () => void;
  searchOpen: boolean;
  onSearchClose: () => void;
  link: AppLink | null;
  onLinkHandled: () => void;
  features: SignedInFeatures<V>;
}

function refOfChannel(channel: Channel): ChannelRef {
  return {
    id: channel.id,
    community_id: channel.community_id,
    name: channel.name,
  };
}

/**
 * Lives for one account: holds its realtime state and voice, runs every voice join and
 * answers the socket's voice actions, then hands everything to the signed-in view.
 */
export function SignedInRoot<V extends SignedInVoice>({
  api,
  me,
  onMe,
  onLogout,
  searchOpen,
  onSearchClose,
  link,
  onLinkHandled,
  features,
}: SignedInRootProps<V>) {
  const voice = features.useVoiceEngine();
  features.useVoiceHotkeys?.(voice);
  const [current, setCurrent] = useState<Channel | null>(null);
  const [pending, setPending] = useState<Channel | null>(null);
  const [notice, setNotice] = useState<string | null>(null);
  const dnd = me.status === "dnd";

  // The socket's handler and the joiner outlive renders; they read the latest of these.
  const live = useRef({
    voice: voice as SignedInVoice,
    side: null as ReturnType<NonNullable<typeof features.useSideVoice>> | null,
    queue: null as ReturnType<
      NonNullable<typeof features.useVoiceQueue>
    > | null,
    ws: null as ReturnType<typeof useRealtime> | null,
    dnd,
  });

  const onChannelFull = useCallback(
    (channel: ChannelRef) =>
      offerChannelQueue(
        channel,
        live.current.ws?.detail ?? null,
        me.id,
        live.current.queue,
      ),
    [me.id],
  );

  const joiner = useMemo(
    () =>
      new VoiceJoiner({
        api,
        voice: () => live.current.voice,
        side: () => live.current.side,
        queue: () => live.current.queue,
        detail: () => live.current.ws?.detail ?? null,
        setCurrent,
        setPending,
        onChannelFull,
        reportError: (error) => live.current.ws?.reportError(error),
      }),
    [api, onChannelFull],
  );

  const onVoiceAction = useCallback(
    (action: VoiceAction) =>
      handleVoiceAction(action, {
        api,
        meId: me.id,
        dnd: live.current.dnd,
        voice: live.current.voice,
        side: live.current.side,
        joinByRef: joiner.joinByRef,
        onChannelFull,
        setNotice,
        playInviteCue: features.playInviteCue,
      }),
    [api, me.id, joiner, onChannelFull, features.playInviteCue],
  );
  const ws = useRealtime(api, me.id, onLogout, onVoiceAction);
  const communityId = ws.detail?.community.id ?? null;
  // The feature set is fixed for the page's life, so these hooks are called every render
  // or never.
  const side = features.useSideVoice?.({ api, voice, communityId }) ?? null;
  const disconnected = voice.state.connectionState === "disconnected";
  const queue =
    features.useVoiceQueue?.({
      api,
      userId: me.id,
      subscribe: ws.subscribe,
      inVoice: !disconnected,
      enter: (ref) =>
        void enterQueuedChannel(ref, joiner.joinByRef, ws.reportError),
      quiet: dnd,
    }) ?? null;
  live.current = { voice, side, queue, ws, dnd };
  useAudioHolder(voice.audioContainerRef);
  useAudioHolder(side?.audioRef);

  const shown =
    ws.detail?.channels.find((c) => c.id === current?.id) ?? current;
  useRememberLastVoice(
    me.id,
    shown,
    voice.state.connectionState === "connected",
  );
  const displayed = displayedVoice(voice, shown, pending);

  // A channel deleted under the user ends the call.
  const gone =
    !disconnected &&
    current !== null &&
    ws.detail !== null &&
    ws.detail.community.id === current.community_id &&
    !ws.detail.channels.some((c) => c.id === current.id);
  useEffect(() => {
    if (gone) void live.current.voice.disconnect();
  }, [gone]);

  const afkCommunity = disconnected
    ? null
    : (ws.communities?.find((c) => c.id === current?.community_id) ?? null);

  useEffect(
    () =>
      setCloseGuard(async () => {
        await Promise.all([
          live.current.voice.disconnect(),
          live.current.side?.stop(),
        ]);
      }),
    [],
  );

  const { overlayOpen, onToggleOverlay } = useOverlayLink(voice);

  const { select, refreshCommunities, reportError } = ws;
  const rejoin = useRejoinOffer({
    store: features.rejoinStore,
    userId: me.id,
    disconnected,
    loaded: ws.communities !== null,
    channelLink: link?.kind === "channel",
    join: (offer) =>
      joiner.joinByRef(
        {
          id: offer.channelId,
          community_id: offer.communityId,
          name: offer.channelName,
        },
        () => select(offer.communityId),
      ),
    setNotice,
    reportError,
  });
  const { offerFromLink } = rejoin;

  const refresh = useCallback(async () => {
    await refreshCommunities();
  }, [refreshCommunities]);
  const onLinkedChannel = useCallback(
    (channel: Channel) => {
      if (channel.kind === "text") live.current.ws?.openTextChannel(channel.id);
      else if (isDesktop) void joiner.join(channel);
      else offerFromLink(refOfChannel(channel));
    },
    [joiner, offerFromLink],
  );
  const [profileHandle, onProfileHandled] = useLinkHandling({
    api,
    link,
    loaded: ws.communities !== null,
    refresh,
    select,
    onChannel: onLinkedChannel,
    onLinkHandled,
  });

  const logout = useCallback(() => {
    clearLastVoice();
    void live.current.voice.disconnect();
    void live.current.side?.stop();
    onLogout();
  }, [onLogout]);

  const onBeforeUpdate = useCallback(async () => {
    const { voice: engine } = live.current;
    if (engine.state.connectionState !== "disconnected" && shown)
      rejoin.saveForUpdate(shown);
    await engine.disconnect();
  }, [shown, rejoin]);

  // A channel of a community that is not on screen (an event elsewhere) is fetched fresh
  // and joined by reference, as a moved user or a link is.
  const onJoinVoice = (channel: Channel) => {
    if (ws.detail?.channels.some((c) => c.id === channel.id))
      return void joiner.join(channel);
    joiner.joinByRef(refOfChannel(channel)).then((found) => {
      if (!found)
        setNotice(
          channel.name
            ? `Канала «${channel.name}» больше нет`
            : "Канала больше нет",
        );
    }, reportError);
  };

  const View = features.View;
  return (
    <>
      <AfkWatch
        api={api}
        community={afkCommunity}
        voiceChannelId={disconnected ? null : (current?.id ?? null)}
        voice={voice}
      />
      <View
        api={api}
        me={me}
        ws={ws}
        voice={displayed.voice}
        side={side}
        voiceChannel={displayed.channel}
        onJoinVoice={onJoinVoice}
        onLeaveVoice={() => void joiner.leave()}
        onLogout={logout}
        onMe={onMe}
        notice={notice}
        onDismissNotice={() => setNotice(null)}
        overlayOpen={overlayOpen}
        onToggleOverlay={onToggleOverlay}
        onBeforeUpdate={onBeforeUpdate}
        onUpdateFailed={rejoin.onUpdateFailed}
        rejoinChannelName={rejoin.offer?.channelName ?? null}
        rejoinViaLink={rejoin.offer?.viaLink ?? false}
        onRejoin={rejoin.onRejoin}
        onDismissRejoin={rejoin.onDismiss}
        profileHandle={profileHandle}
        onProfileHandled={onProfileHandled}
        searchOpen={searchOpen}
        onSearchClose={onSearchClose}
        queue={queue}
      />
    </>
  );
}
