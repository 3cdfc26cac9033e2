import { useRef, type MouseEvent } from "react";
import {
  Avatar,
  BadgeMark,
  BreakableText,
  Icon,
  useLeaveGhost,
} from "../../kit";
import { useSpeakingNow } from "../../core/signedIn/useSpeaking";
import { useFiguresNow } from "../engine/useFigures";
import { NetButton } from "../bar/NetButton";
import { METER_GEOMETRY, type TileTier } from "./tileTier";
import { readyMark, roleLine, volumeBadge } from "./tileMarks";
import {
  displayName,
  meterState,
  tileState,
  type StageParticipant,
  type StagePerson,
} from "./tileState";
import { TileRing } from "./TileRing";

interface ParticipantTileProps {
  participant: StageParticipant;
  person: StagePerson | undefined;
  tier: Exclude<TileTier, "s">;
  onMenu: (event: MouseEvent, anchor?: HTMLElement) => void;
}

export function ParticipantTile({
  participant,
  person,
  tier,
  onMenu,
}: ParticipantTileProps) {
  // A voice starting to speak renders its own tile, not the room.
  const p = useSpeakingNow(participant);
  const name = displayName(p, person);
  const state = tileState(p, person);
  const [columns, rows] = METER_GEOMETRY[tier];
  const badge = p.isLocal ? null : volumeBadge(p.volume);
  const root = useRef<HTMLDivElement>(null);
  useLeaveGhost(root);
  const classes = ["tile", `tile-${tier}`];
  if (p.isSpeaking) classes.push("is-speaking");
  if (p.connecting) classes.push("is-connecting");
  return (
    <div
      ref={root}
      className={classes.join(" ")}
      data-identity={p.identity}
      onContextMenu={(event) => onMenu(event)}
    >
      <TileRing
        identity={p.identity}
        columns={columns}
        rows={rows}
        state={meterState(p, person)}
        unstable={p.unstable}
      />
      <button
        type="button"
        className="tile-menu"
        aria-label={`Действия: ${name}`}
        data-tip="Громкость и действия"
        onClick={(event) => onMenu(event, event.currentTarget)}
      >
        <Icon name="more" size={16} />
      </button>
      <Avatar
        id={p.identity}
        name={name}
        url={person?.avatarUrl}
        pelkin={person?.pelkin}
        guest={person?.guest}
        speaking={p.isSpeaking}
      />
      <div className="tile-name">
        <BreakableText text={name} />
        {person?.badge && <BadgeMark badge={person.badge} size={16} />}
      </div>
      <TileRole participant={p} person={person} />
      <div className={`tile-state is-${state.tone}`}>
        {state.icon && <Icon name={state.icon} size={14} />}
        {state.text}
      </div>
      <div className="tile-foot">
        {badge && (
          <span
            className="tile-volume"
            data-tip={badge.tip}
            aria-label={badge.tip}
          >
            <Icon name={badge.icon} size={14} />
            {badge.text}
          </span>
        )}
        {!p.connecting && <TileNet participant={p} name={name} />}
      </div>
    </div>
  );
}

/** The tile's link button: new figures of its voice render it alone. */
function TileNet({
  participant,
  name,
}: {
  participant: StageParticipant;
  name: string;
}) {
  const { stats, isLocal } = useFiguresNow(participant);
  return <NetButton stats={stats} name={name} self={isLocal} />;
}

/** The ready mark while a check runs, else the role line. */
export function TileRole({
  participant,
  person,
}: {
  participant: StageParticipant;
  person: StagePerson | undefined;
}) {
  const mark =
    person?.ready != null ? readyMark(person.ready, person.readyStarter) : null;
  if (mark)
    return (
      <div className={`tile-ready is-${person?.ready}`}>
        <Icon name={mark.icon} size={14} />
        {mark.text}
      </div>
    );
  const line = roleLine(person, participant.isLocal);
  return line ? <div className="tile-role">{line}</div> : null;
}
