import { useMemo } from "react";
import { useEventsController } from "../../events/controller/useEventsController";
import { useWorkspaceReadyCheck } from "../../events/readyCheck/useWorkspaceReadyCheck";
import { useEventViews } from "../../events/views/useEventViews";
import { readyMarksOf, tilePeople } from "../tilePeople";
import { useBodyClass } from "../useBodyClass";
import { useRoomDetail } from "../useRoomDetail";
import type { WorkspaceBase } from "../workspaceBase";

/** Ready checks and events, and the people of the voice room as the tiles show them. */
export function useEventSlots(base: WorkspaceBase) {
  const { api, ws, me, voice, detail, inVoice, ownVoiceChannel, nav } = base;
  const ready = useWorkspaceReadyCheck({
    api,
    ws,
    meId: me.id,
    voice,
    voiceChannel: ownVoiceChannel,
    inRoom: nav.view.kind === "voice" && inVoice,
    perms: base.perms,
    stageCount: base.stage.length,
    overlayOpen: base.overlayOpen,
  });
  // The ready-check prompt sits in the toasts' corner; they move up while it shows.
  useBodyClass("has-ready-prompt", ready.answer !== null);

  const readyView = ready.ready.view;
  // The tiles and the bar show the room's people as their own community knows them.
  const roomDetail = useRoomDetail(
    detail,
    ownVoiceChannel?.community_id ?? null,
  );
  const people = useMemo(
    () => tilePeople(roomDetail, readyView && readyMarksOf(readyView)),
    [roomDetail, readyView],
  );
  const openSchedule = () => base.go({ type: "schedule" });
  const events = useEventsController({
    api,
    me,
    d: detail,
    communities: ws.communities ?? [],
    messages: ws.messages?.items ?? null,
    subscribe: ws.subscribe,
    textChannel: base.textChannel,
    voiceChannelId: base.ownVoiceChannelId,
    hereIds: (channelId) =>
      inVoice && channelId === base.voiceChannel?.id
        ? voice.state.participants.map((p) => p.identity)
        : (detail?.channels
            .find((c) => c.id === channelId)
            ?.voice.map((o) => o.user_id) ?? []),
    join: base.join,
    openSchedule,
    hidden: () => document.hidden || !document.hasFocus(),
  });
  const eventViews = useEventViews({
    api,
    events,
    d: detail,
    meId: me.id,
    textChannel: base.textChannel,
    openSchedule,
  });
  return { ready, people, events, eventViews };
}
