import { memo, useRef, useState, type MouseEvent } from "react";
import {
  Icon,
  Menu,
  type MenuItem,
  useContextMenu,
  useDesign,
  useFlipList,
} from "../../kit";
import {
  setChannelPeopleShown,
  setLayoutPrefs,
  useChannelPeopleShown,
  useLayoutPrefs,
} from "../../core/chrome/layoutStore";
import { effectivePermissions, hasPermission } from "../../core/permissions";
import type { Channel } from "../../core/records/communities";
import { channelTypingKey } from "../../chat/typingState";
import { typingText } from "../../chat/typingText";
import {
  cardDrop,
  occupantSelect,
  type MapPeopleContext,
} from "../people/mapPeople";
import { PartyButton } from "../people/PartyButton";
import { channelActions } from "./channelActions";
import type { ChannelMapProps } from "./channelMapProps";
import { SpeakingContext } from "../../core/signedIn/useSpeaking";
import { mapOccupants } from "./mapOccupants";
import { useMapClock } from "./useMapClock";
import { withMember, type PersonRow } from "./personRow";
import { MapSectionHead } from "./MapSectionHead";
import { TextChannelRow } from "./TextChannelRow";
import { useJoinFlashes, occupantKey } from "./useJoinFlashes";
import { MAX_SHOWN_OCCUPANTS, VoiceCard } from "./VoiceCard";
import { voiceSectionOrder } from "./voiceOrder";
import "./channelMap.css";
import "./channelMapMotion.css";

export type { ChannelMapProps };

const NO_SPEAKERS: ReadonlySet<string> = new Set();

/**
 * The sidebar body of a community: voice cards with their people, then text channels. It
 * renders for its own data only (its props keep their identity while that holds): a call's
 * speaking, figures and other renders of the workspace pass it by.
 */
export const ChannelMap = memo(function ChannelMap(props: ChannelMapProps) {
  const { api, me, ws, voice, voiceChannelId, view } = props;
  const detail = ws.detail;
  const layout = useLayoutPrefs();
  const shownMap = useChannelPeopleShown();
  const design2 = useDesign() === "v2-light";
  const menu = useContextMenu<Channel>();
  const personMenu = useContextMenu<MenuItem[]>();
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(new Set());
  const voiceList = useRef<HTMLUListElement>(null);

  const connection = voice?.state.connectionState ?? "disconnected";
  // The rows of the user's own room read who speaks from the engine as it changes.
  const ownRoomSpeaking =
    connection === "connected" ? (voice?.speaking ?? null) : null;
  const channels = detail?.channels ?? [];
  const entries = voiceSectionOrder(channels);
  const now = useMapClock(detail);
  const members = new Map((detail?.members ?? []).map((m) => [m.user.id, m]));
  const listenedId = props.side?.commandChannelId ?? null;
  const occupantContext = {
    meId: me.id,
    meName: me.display_name,
    voiceChannelId,
    listenedId,
    commandSpeakers: props.side?.commandSpeakers ?? NO_SPEAKERS,
    engine: {
      connected: connection === "connected",
      participants: voice?.state.participants ?? [],
      deafened: voice?.state.deafened ?? false,
    },
    now,
  };
  const people = new Map<string, PersonRow[]>(
    entries.map(({ channel }) => [
      channel.id,
      mapOccupants(channel, occupantContext).map((o) =>
        withMember(o, members.get(o.id), now),
      ),
    ]),
  );
  const flashing = useJoinFlashes({
    meId: me.id,
    connection,
    voiceChannelId,
    connectingKeys: entries.flatMap(({ channel }) =>
      (people.get(channel.id) ?? [])
        .filter((p) => p.connecting)
        .map((p) => occupantKey(channel.id, p.id)),
    ),
  });
  const shownOf = (channel: Channel) =>
    shownMap[channel.id] ?? (!design2 || channel.id === voiceChannelId);
  useFlipList(
    voiceList,
    entries
      .map(({ channel }) =>
        layout.voiceFolded
          ? "-"
          : `${channel.id}:${shownOf(channel) ? (people.get(channel.id)?.length ?? 0) : 0}`,
      )
      .join(","),
  );
  if (!detail) return null;

  const myMember = members.get(me.id) ?? null;
  const perms = effectivePermissions(detail, myMember);
  const canManage = hasPermission(perms, "manage_channels");
  const selection = props.selection;
  const { activate, showRoom, openText, queueMark, menuItems } = channelActions(
    props,
    { perms, listenedId },
  );
  const afk = detail.community.afk_channel_id;

  const withPeople = entries.filter(
    ({ channel }) => (people.get(channel.id)?.length ?? 0) > 0,
  );
  const allShown = withPeople.every(({ channel }) => shownOf(channel));
  const openMenu = (channel: Channel) => (event: MouseEvent) =>
    menu.open(event, channel);
  const peopleContext: MapPeopleContext | null = selection
    ? {
        api,
        ws: { detail, reportError: ws.reportError },
        meId: me.id,
        myMember,
        selection,
        orderedIds: layout.voiceFolded
          ? []
          : entries.flatMap(({ channel }) =>
              shownOf(channel)
                ? (people.get(channel.id) ?? [])
                    .slice(
                      0,
                      expanded.has(channel.id)
                        ? undefined
                        : MAX_SHOWN_OCCUPANTS,
                    )
                    .map((p) => p.id)
                : [],
            ),
        openMenu: personMenu.open,
      }
    : null;

  return (
    <div className="channel-map">
      <section className="map-section" aria-label="Голос">
        <MapSectionHead
          title="Голос"
          controls="map-voice"
          folded={layout.voiceFolded}
          onToggle={() => setLayoutPrefs({ voiceFolded: !layout.voiceFolded })}
          onAdd={canManage ? () => props.onAddChannel("voice") : null}
          addLabel="Добавить голосовой канал"
        >
          {withPeople.length > 0 && !layout.voiceFolded && (
            <button
              type="button"
              className="map-tool icon-button icon-button-ghost"
              aria-pressed={allShown}
              aria-label={
                allShown
                  ? "Свернуть участников во всех каналах"
                  : "Показать участников во всех каналах"
              }
              data-tip={allShown ? "Свернуть всех" : "Показать всех"}
              onClick={() =>
                setChannelPeopleShown(
                  Object.fromEntries(
                    withPeople.map(({ channel }) => [channel.id, !allShown]),
                  ),
                )
              }
            >
              <Icon name="users" size={14} />
            </button>
          )}
          {props.onParty && (
            <PartyButton
              meId={me.id}
              selection={selection ?? null}
              onParty={props.onParty}
            />
          )}
        </MapSectionHead>
        {!layout.voiceFolded && (
          <ul id="map-voice" className="map-voice" ref={voiceList}>
            {entries.map(({ channel, team }) => (
              <SpeakingContext.Provider
                key={channel.id}
                value={channel.id === voiceChannelId ? ownRoomSpeaking : null}
              >
                <VoiceCard
                  channel={channel}
                  team={team}
                  own={channel.id === voiceChannelId}
                  open={channel.id === voiceChannelId && view.kind === "voice"}
                  listened={channel.id === listenedId}
                  canListen={props.side !== null}
                  afkMinutes={
                    channel.id === afk
                      ? detail.community.afk_timeout_minutes
                      : null
                  }
                  people={people.get(channel.id) ?? []}
                  shown={shownOf(channel)}
                  expanded={expanded.has(channel.id)}
                  flashing={flashing}
                  me={me}
                  communityId={detail.community.id}
                  queue={queueMark(channel)}
                  onExpand={() =>
                    setExpanded((now) => new Set(now).add(channel.id))
                  }
                  onToggleShown={() =>
                    setChannelPeopleShown({ [channel.id]: !shownOf(channel) })
                  }
                  onShowRoom={() => showRoom(channel)}
                  onActivate={() => activate(channel)}
                  onMenu={openMenu(channel)}
                  drop={selection && cardDrop(selection, channel)}
                  selectOf={
                    peopleContext
                      ? (person) =>
                          occupantSelect(peopleContext, person, channel)
                      : undefined
                  }
                />
              </SpeakingContext.Provider>
            ))}
          </ul>
        )}
      </section>
      <section className="map-section" aria-label="Текст">
        <MapSectionHead
          title={design2 ? "Текст" : "Чат"}
          controls="map-text"
          folded={layout.textFolded}
          onToggle={() => setLayoutPrefs({ textFolded: !layout.textFolded })}
          onAdd={canManage ? () => props.onAddChannel("text") : null}
          addLabel="Добавить текстовый канал"
        />
        {!layout.textFolded && (
          <ul id="map-text" className="map-text">
            {channels
              .filter((c) => c.kind === "text")
              .map((channel) => {
                const open = channel.id === ws.textChannelId;
                return (
                  <TextChannelRow
                    key={channel.id}
                    channel={channel}
                    active={open && view.kind === "text"}
                    unread={(ws.unread[channel.id] ?? 0) > 0}
                    mentions={ws.mentions[channel.id] ?? 0}
                    typing={
                      props.chatOnScreen && open
                        ? null
                        : typingText(
                            props.typingIn(channelTypingKey(channel.id)),
                          )
                    }
                    onOpen={() => openText(channel)}
                    onMenu={openMenu(channel)}
                  />
                );
              })}
          </ul>
        )}
      </section>
      {menu.target && menu.anchor && (
        <Menu
          anchor={menu.anchor}
          items={menuItems(menu.target)}
          onClose={menu.close}
          label={`Канал ${menu.target.name}`}
        />
      )}
      {personMenu.target && personMenu.anchor && (
        <Menu
          anchor={personMenu.anchor}
          items={personMenu.target}
          onClose={personMenu.close}
        />
      )}
    </div>
  );
});
