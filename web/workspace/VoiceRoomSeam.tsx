import type { ReactNode } from "react";
import { Avatar, Icon } from "../kit";
import type { Channel } from "../core/records/communities";
import type { VoiceEngine } from "../voice";
import { DismissButton } from "./DismissButton";
import type { TilePerson } from "./tilePeople";
import { TopStrip } from "./TopStrip";
import { TopStrips } from "./TopStrips";

interface VoiceRoomSeamProps {
  channel: Channel;
  voice: VoiceEngine;
  people: ReadonlyMap<string, TilePerson>;
  onLeave: () => void;
  /** Today's event of this channel. */
  eventLine?: ReactNode;
  end: ReactNode;
}

// The voice stage with its tiles fills this place later; until then the room shows who is
// in it and the controls a user cannot do without.
export function VoiceRoomSeam({
  channel,
  voice,
  people,
  onLeave,
  eventLine,
  end,
}: VoiceRoomSeamProps) {
  const { micEnabled, deafened, participants, error } = voice.state;
  return (
    <section
      className="voice-room-seam"
      aria-label={`Голосовой канал «${channel.name}»`}
    >
      <TopStrips>
        <TopStrip
          alert
          view={
            error
              ? {
                  tone: "bad",
                  icon: "warning",
                  text: error,
                  actions: <DismissButton onClick={voice.clearError} />,
                }
              : null
          }
        />
      </TopStrips>
      <header className="main-head">
        <h2 className="main-title">
          <Icon name="speaker" size={18} /> {channel.name}
        </h2>
        <span className="sidebar-header-gap" />
        {end}
      </header>
      {eventLine}
      <ul className="voice-room-people">
        {participants.map((p) => {
          const person = people.get(p.identity);
          const name = person?.name ?? p.name;
          return (
            <li
              key={p.identity}
              className={p.isSpeaking ? "is-speaking" : undefined}
            >
              <Avatar
                id={p.identity}
                name={name}
                url={person?.avatarUrl}
                pelkin={person?.pelkin}
                guest={person?.guest}
                speaking={p.isSpeaking}
              />
              <span>{name}</span>
              {person && <span className="hint">{person.roleLabel}</span>}
            </li>
          );
        })}
      </ul>
      <div className="voice-room-controls">
        <button
          type="button"
          className="button"
          onClick={() => void voice.toggleMic()}
        >
          <Icon name={micEnabled ? "micOff" : "mic"} size={16} />
          {micEnabled ? "Выключить микрофон" : "Включить микрофон"}
        </button>
        <button
          type="button"
          className="button"
          onClick={() => void voice.toggleDeafen()}
        >
          <Icon name={deafened ? "headphones" : "headphonesOff"} size={16} />
          {deafened ? "Включить звук" : "Выключить звук"}
        </button>
        <button
          type="button"
          className="button button-danger"
          onClick={onLeave}
        >
          <Icon name="hangUp" size={16} />
          Отключиться от голоса
        </button>
      </div>
    </section>
  );
}
