import { Avatar, BadgeMark, Icon, VolumeRow } from "../../kit";
import { useSpeakingNow } from "../../core/signedIn/useSpeaking";
import { useFiguresNow } from "../engine/useFigures";
import { pingView, qualityBars } from "./tileQuality";
import {
  displayName,
  tileState,
  type StageParticipant,
  type StagePerson,
} from "./tileState";

interface TileDetailsProps {
  participant: StageParticipant;
  person: StagePerson | undefined;
  onVolume: (identity: string, volume: number) => void;
  onClose: () => void;
}

const BARS = [1, 2, 3] as const;

/** The chosen person of a crowded room, with what a large tile would show. */
export function TileDetails({
  participant,
  person,
  onVolume,
  onClose,
}: TileDetailsProps) {
  const p = useFiguresNow(useSpeakingNow(participant));
  const name = displayName(p, person);
  const state = tileState(p, person);
  const quality = qualityBars(p.quality);
  const ping = pingView(p.stats);
  return (
    <div className="tile-details">
      <Avatar
        id={p.identity}
        name={name}
        url={person?.avatarUrl}
        pelkin={person?.pelkin}
        guest={person?.guest}
        speaking={p.isSpeaking}
      />
      <strong>{name}</strong>
      {person?.badge && <BadgeMark badge={person.badge} size={16} />}
      <span className={`tile-state is-${state.tone}`}>{state.text}</span>
      <span
        className="quality-bars"
        role="img"
        aria-label={quality.label}
        data-tip={quality.label}
      >
        {BARS.map((bar) => (
          <span
            key={bar}
            className={bar <= quality.lit ? "is-on" : undefined}
          />
        ))}
      </span>
      <span className={ping.className} data-tip={ping.tip}>
        {ping.text}
      </span>
      {!p.isLocal && (
        <VolumeRow
          userId={p.identity}
          name={name}
          volume={p.volume}
          onChange={(volume) => onVolume(p.identity, volume)}
        />
      )}
      <button
        type="button"
        className="icon-button"
        aria-label="Закрыть"
        data-tip="Закрыть"
        onClick={onClose}
      >
        <Icon name="close" size={16} />
      </button>
    </div>
  );
}
