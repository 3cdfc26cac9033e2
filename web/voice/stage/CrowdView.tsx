import { useState, type MouseEvent } from "react";
import { Avatar, SearchField } from "../../kit";
import { useSpeakingAmong } from "../../core/signedIn/useSpeaking";
import { ParticipantTile } from "./ParticipantTile";
import {
  displayName,
  type StageParticipant,
  type StagePerson,
} from "./tileState";
import { useRecentSpeakers } from "./useRecentSpeakers";

interface CrowdViewProps {
  participants: readonly StageParticipant[];
  people: ReadonlyMap<string, StagePerson>;
  selected: string | null;
  onSelect: (identity: string) => void;
  onMenu: (
    event: MouseEvent,
    p: StageParticipant,
    anchor?: HTMLElement,
  ) => void;
}

/** A crowd: the few speaking now on top, everyone else in a list one can search. */
export function CrowdView({
  participants,
  people,
  selected,
  onSelect,
  onMenu,
}: CrowdViewProps) {
  const [search, setSearch] = useState("");
  const byId = new Map(participants.map((p) => [p.identity, p]));
  const present = participants.map((p) => p.identity);
  const speaking = useSpeakingAmong(
    present,
    (identity) => byId.get(identity)?.isSpeaking ?? false,
  );
  const recent = useRecentSpeakers(present, speaking, true);
  const needle = search.trim().toLowerCase();
  const found = participants.filter((p) =>
    displayName(p, people.get(p.identity)).toLowerCase().includes(needle),
  );
  const guests = participants.filter(
    (p) => people.get(p.identity)?.guest,
  ).length;
  return (
    <>
      <section className="crowd-speaking" aria-label="Говорят сейчас">
        <h3 className="crowd-title">Говорят сейчас · {recent.length}</h3>
        {recent.length === 0 ? (
          <p className="hint">Сейчас никто не говорит.</p>
        ) : (
          <div className="tiles tiles-x">
            {recent.map((id) => {
              const p = byId.get(id);
              return (
                p && (
                  <ParticipantTile
                    key={id}
                    participant={p}
                    person={people.get(id)}
                    tier="x"
                    onMenu={(event, anchor) => onMenu(event, p, anchor)}
                  />
                )
              );
            })}
          </div>
        )}
      </section>
      <section className="crowd-all" aria-label="Все в канале">
        <h3 className="crowd-title">Все в канале</h3>
        <SearchField
          value={search}
          onChange={setSearch}
          placeholder="Найти в канале"
          aria-label="Найти в канале"
        />
        <p className="hint">
          Все {participants.length}
          {guests > 0 && ` · гостей ${guests}`}
        </p>
        {found.length === 0 ? (
          <p className="hint">Никого не нашли.</p>
        ) : (
          <div className="crowd-list">
            {found.map((p) => {
              const person = people.get(p.identity);
              const name = displayName(p, person);
              const classes = ["crowd-entry"];
              if (p.isLocal) classes.push("is-you");
              if (person?.guest) classes.push("is-guest");
              if (selected === p.identity) classes.push("is-selected");
              return (
                <button
                  key={p.identity}
                  type="button"
                  className={classes.join(" ")}
                  aria-pressed={selected === p.identity}
                  onClick={() => onSelect(p.identity)}
                  onContextMenu={(event) => onMenu(event, p)}
                >
                  <Avatar
                    id={p.identity}
                    name={name}
                    url={person?.avatarUrl}
                    pelkin={person?.pelkin}
                    guest={person?.guest}
                    speaking={speaking.includes(p.identity)}
                  />
                  <span>{name}</span>
                </button>
              );
            })}
          </div>
        )}
      </section>
    </>
  );
}
