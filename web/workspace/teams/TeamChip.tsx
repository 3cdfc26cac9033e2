import { Avatar, dragSourceProps, Icon } from "../../kit";
import type { TeamIndex } from "./teamAssignment";
import type { TeamPerson } from "./teamPeople";

export const TEAM_SCOPE = "team-chip";

/** What a chip offers: depends on the column it is in and the way of splitting. */
export type ChipControls =
  | { kind: "take"; teamName: string; onTake: () => void }
  | { kind: "captain"; onCaptain: (team: TeamIndex) => void }
  | { kind: "assign"; onAssign: (team: TeamIndex) => void }
  | { kind: "remove"; onRemove: () => void };

interface TeamChipProps {
  person: TeamPerson;
  captain: boolean;
  controls: ChipControls;
  onDrop: (column: string) => void;
  onOver: (column: string | null) => void;
}

const LETTERS = ["A", "B"] as const;

function Controls({
  name,
  controls,
}: {
  name: string;
  controls: ChipControls;
}) {
  switch (controls.kind) {
    case "take":
      return (
        <button
          type="button"
          className="button button-small"
          aria-label={`${name} в ${controls.teamName}`}
          onClick={controls.onTake}
        >
          Взять
        </button>
      );
    case "captain":
      return (
        <>
          {LETTERS.map((letter, team) => (
            <button
              key={letter}
              type="button"
              className="button button-small team-star"
              aria-label={`${name}: капитан команды ${letter}`}
              data-tip={`Капитан команды ${letter}`}
              onClick={() => controls.onCaptain(team as TeamIndex)}
            >
              <Icon name="star" size={12} /> {letter}
            </button>
          ))}
        </>
      );
    case "assign":
      return (
        <>
          {LETTERS.map((letter, team) => (
            <button
              key={letter}
              type="button"
              className="button button-small"
              aria-label={`${name} в команду ${letter}`}
              onClick={() => controls.onAssign(team as TeamIndex)}
            >
              {letter}
            </button>
          ))}
        </>
      );
    case "remove":
      return (
        <button
          type="button"
          className="icon-button icon-button-ghost"
          aria-label={`${name}: убрать из команды`}
          data-tip="Убрать из команды"
          onClick={controls.onRemove}
        >
          <Icon name="close" size={14} />
        </button>
      );
  }
}

/** One person in the split dialog; dragged onto a column, it moves there. */
export function TeamChip({
  person,
  captain,
  controls,
  onDrop,
  onOver,
}: TeamChipProps) {
  return (
    <li
      className="team-chip"
      data-flip-key={person.id}
      {...dragSourceProps(() => ({
        scope: TEAM_SCOPE,
        onOver: (key) => onOver(key),
        onDrop: (key) => onDrop(key),
        onEnd: () => onOver(null),
      }))}
    >
      <Avatar
        id={person.id}
        name={person.name}
        url={person.avatar}
        pelkin={person.pelkin}
        guest={person.guest}
      />
      <span className="team-chip-name">
        {person.name}
        {captain && " · капитан"}
      </span>
      <span className="team-chip-tools" data-no-drag="">
        <Controls name={person.name} controls={controls} />
      </span>
    </li>
  );
}
