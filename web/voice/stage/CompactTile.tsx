import { useRef, type MouseEvent } from "react";
import { Avatar, BadgeMark, BreakableText, useLeaveGhost } from "../../kit";
import { useSpeakingNow } from "../../core/signedIn/useSpeaking";
import { METER_GEOMETRY } from "./tileTier";
import { TileRole } from "./ParticipantTile";
import {
  displayName,
  meterState,
  tileState,
  type StageParticipant,
  type StagePerson,
} from "./tileState";
import { TileRing } from "./TileRing";

interface CompactTileProps {
  participant: StageParticipant;
  person: StagePerson | undefined;
  selected: boolean;
  onSelect: () => void;
  onMenu: (event: MouseEvent) => void;
}

/** A cell of a room of a dozen: the meter, the face and one line of state. */
export function CompactTile({
  participant,
  person,
  selected,
  onSelect,
  onMenu,
}: CompactTileProps) {
  const p = useSpeakingNow(participant);
  const name = displayName(p, person);
  const state = tileState(p, person);
  const [columns, rows] = METER_GEOMETRY.s;
  const root = useRef<HTMLButtonElement>(null);
  useLeaveGhost(root);
  const classes = ["tile", "tile-s"];
  if (selected) classes.push("is-selected");
  if (p.isSpeaking) classes.push("is-speaking");
  if (p.connecting) classes.push("is-connecting");
  return (
    <button
      ref={root}
      type="button"
      className={classes.join(" ")}
      aria-pressed={selected}
      aria-label={state.text ? `${name}: ${state.text}` : name}
      data-identity={p.identity}
      onClick={onSelect}
      onContextMenu={onMenu}
    >
      <TileRing
        identity={p.identity}
        columns={columns}
        rows={rows}
        state={meterState(p, person)}
        unstable={p.unstable}
      />
      <Avatar
        id={p.identity}
        name={name}
        url={person?.avatarUrl}
        pelkin={person?.pelkin}
        guest={person?.guest}
        speaking={p.isSpeaking}
      />
      <span className="tile-name">
        <BreakableText text={name} />
        {person?.badge && <BadgeMark badge={person.badge} size={12} />}
      </span>
      {person?.ready != null ? (
        <TileRole participant={p} person={person} />
      ) : (
        <span className={`tile-state is-${state.tone}`}>
          {state.text || shortRole(p, person)}
        </span>
      )}
    </button>
  );
}

function shortRole(p: StageParticipant, person: StagePerson | undefined) {
  return [person?.guest ? "гость" : null, p.isLocal ? "вы" : null]
    .filter(Boolean)
    .join(" · ");
}
