import { useEffect, useRef, useState, type MouseEvent } from "react";
import { Icon, useFlipList } from "../../kit";
import type { Channel } from "../../core/records/communities";
import type { Me } from "../../core/records/users";
import { queueAheadText } from "../../voice/queue";
import {
  emptyCardHint,
  hasNoAccess,
  lockText,
  voiceHeadLabel,
} from "./channelTexts";
import type { OccupantSelect } from "../people/mapPeople";
import { occupantKey } from "./useJoinFlashes";
import { OccupantRow } from "./OccupantRow";
import type { PersonRow } from "./personRow";
import { isChannelFull, occupancyText } from "./userLimit";

export const MAX_SHOWN_OCCUPANTS = 30;
const READY_AFTER_MS = 500;

/** How the card stands towards the voice queue when the channel is full. */
export type QueueMark =
  { queued: true; ahead: number | null } | "closed" | { join: () => void };

export interface VoiceCardProps {
  channel: Channel;
  team: boolean;
  own: boolean;
  open: boolean;
  listened: boolean;
  /** The side voice is there to listen to command channels with. */
  canListen: boolean;
  afkMinutes: number | null;
  people: PersonRow[];
  shown: boolean;
  expanded: boolean;
  flashing: ReadonlySet<string>;
  me: Me;
  communityId: string;
  queue: QueueMark;
  onExpand: () => void;
  onToggleShown: () => void;
  onShowRoom: () => void;
  onActivate: () => void;
  onMenu: (event: MouseEvent) => void;
  /** The card as a drop target of people, with its look during a drag. */
  drop?: { props: Record<string, string>; classes: string[] };
  selectOf?: (person: PersonRow) => OccupantSelect;
}

// Parts of the card that have their own click and keep it from showing the room.
const OWN_CLICK = ".voice-card-head, .voice-twist, .voice-more, .voice-menu";
const OWN_DOUBLE_CLICK = ".voice-twist, .voice-more, .voice-menu";

function Tags({ channel, listened, afkMinutes }: Partial<VoiceCardProps>) {
  if (!channel) return null;
  return (
    <>
      {channel.temporary && (
        <span className="voice-tag">
          {channel.parent_id ? "команда" : "пати"}
        </span>
      )}
      {channel.command && (
        <span className="voice-tag is-command">
          {listened ? "слушаю" : "командирский"}
        </span>
      )}
      {afkMinutes !== null && afkMinutes !== undefined && (
        <span
          className="voice-tag"
          data-tip={`Сюда переносит, кто ${afkMinutes} мин молчит и не трогает клавиатуру с мышью`}
        >
          AFK
        </span>
      )}
      {channel.my_access === "listen" && !channel.command && (
        <span className="voice-tag">слушать</span>
      )}
    </>
  );
}

export function LockMark({ channel }: { channel: Channel }) {
  const text = lockText(channel);
  return (
    <span className="channel-lock" role="img" aria-label={text} data-tip={text}>
      <Icon name={hasNoAccess(channel) ? "eye" : "lock"} size={12} />
    </span>
  );
}

function QueueLine({ queue }: { queue: QueueMark }) {
  if (queue !== "closed" && "queued" in queue)
    return (
      <p
        className="voice-card-queue"
        title={queue.ahead === null ? undefined : queueAheadText(queue.ahead)}
      >
        <Icon name="clock" size={14} /> Вы в очереди
      </p>
    );
  if (queue === "closed")
    return (
      <p className="voice-card-queue">
        <Icon name="lock" size={14} /> Комната занята
      </p>
    );
  return (
    <button
      type="button"
      className="link-button voice-card-queue"
      onClick={queue.join}
    >
      <Icon name="clock" size={14} /> Мест нет. Встать в очередь
    </button>
  );
}

/** One voice channel with the people in it. */
export function VoiceCard(props: VoiceCardProps) {
  const { channel, own, listened, people, shown, expanded } = props;
  const listening = listened ? "on" : props.canListen ? "off" : "unavailable";
  const list = useRef<HTMLUListElement>(null);
  const [ready, setReady] = useState(false);
  useEffect(() => {
    const timer = setTimeout(() => setReady(true), READY_AFTER_MS);
    return () => clearTimeout(timer);
  }, []);
  const visible = expanded ? people : people.slice(0, MAX_SHOWN_OCCUPANTS);
  useFlipList(list, visible.map((p) => p.id).join(","));

  const classes = ["voice-card"];
  if (own) classes.push("is-here");
  if (props.open) classes.push("is-open");
  if (channel.temporary) classes.push("is-party");
  if (channel.parent_id) classes.push("is-team");
  if (channel.command) classes.push("is-command");
  if (listened) classes.push("is-listening");
  if (hasNoAccess(channel)) classes.push("is-locked");
  if (props.drop) classes.push(...props.drop.classes);
  const full = !own && isChannelFull(channel, people.length);
  const icon = channel.command
    ? "command"
    : channel.temporary && !channel.parent_id
      ? "users"
      : "speaker";

  const onClick = (event: MouseEvent) => {
    if ((event.target as Element).closest(OWN_CLICK)) return;
    props.onShowRoom();
  };
  const onDoubleClick = (event: MouseEvent) => {
    if ((event.target as Element).closest(OWN_DOUBLE_CLICK)) return;
    if (event.ctrlKey || event.metaKey || event.shiftKey) return;
    window.getSelection()?.removeAllRanges();
    props.onActivate();
  };

  return (
    <li
      className={classes.join(" ")}
      data-flip-key={channel.id}
      data-channel-id={channel.id}
      onClick={onClick}
      onDoubleClick={onDoubleClick}
      onContextMenu={props.onMenu}
      {...props.drop?.props}
    >
      <div className="voice-card-row">
        <button
          type="button"
          className="voice-card-head"
          aria-label={voiceHeadLabel(channel, own, listening)}
          // Enter and Space give a click without pointer clicks: that joins. A pointer click
          // only looks into the room; joining takes a double click.
          onClick={(event) =>
            event.detail === 0 ? props.onActivate() : props.onShowRoom()
          }
        >
          <Icon name={icon} size={16} />
          <span className="voice-card-name">{channel.name}</span>
          {channel.restricted && <LockMark channel={channel} />}
          <Tags
            channel={channel}
            listened={listened}
            afkMinutes={props.afkMinutes}
          />
          <span className={full ? "voice-count is-full" : "voice-count"}>
            {occupancyText(channel, people.length)}
          </span>
        </button>
        {people.length > 0 && (
          <button
            type="button"
            className="voice-twist icon-button icon-button-ghost"
            aria-label={`${shown ? "Скрыть" : "Показать"} участников: ${channel.name}`}
            aria-expanded={shown}
            aria-controls={shown ? `people-${channel.id}` : undefined}
            data-tip={shown ? "Скрыть участников" : "Показать участников"}
            onClick={props.onToggleShown}
          >
            <Icon name={shown ? "chevronDown" : "chevronRight"} size={14} />
          </button>
        )}
      </div>
      {people.length > 0 && shown && (
        <>
          <ul
            id={`people-${channel.id}`}
            className="voice-card-people"
            ref={list}
            data-ready={ready ? "" : undefined}
          >
            {visible.map((person, index) => (
              <OccupantRow
                key={person.id}
                person={person}
                index={index}
                me={props.me}
                communityId={props.communityId}
                joined={props.flashing.has(occupantKey(channel.id, person.id))}
                select={props.selectOf?.(person)}
              />
            ))}
          </ul>
          {!expanded && people.length > MAX_SHOWN_OCCUPANTS && (
            <button
              type="button"
              className="link-button voice-more"
              onClick={props.onExpand}
            >
              Показать всех, ещё {people.length - MAX_SHOWN_OCCUPANTS}
            </button>
          )}
        </>
      )}
      {people.length === 0 && (
        <p className="voice-card-hint">{emptyCardHint(channel, listening)}</p>
      )}
      {full && !hasNoAccess(channel) && <QueueLine queue={props.queue} />}
    </li>
  );
}
