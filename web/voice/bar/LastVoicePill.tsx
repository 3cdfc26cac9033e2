import { Icon, LeaveGhost } from "../../kit";
import type { Channel } from "../../core/records/communities";
import { isChannelFull } from "../../workspace/channelMap/userLimit";
import type { StagePerson } from "../stage/tileState";
import { PillFaces } from "./PillFaces";
import { voiceCountText } from "./voiceCountText";
import "./pills.css";

/** The voice channel left last, with who is there now and the way back. */
export function LastVoicePill({
  channel,
  people,
  onBack,
}: {
  channel: Channel;
  people: ReadonlyMap<string, StagePerson>;
  onBack: () => void;
}) {
  const occupants = channel.voice ?? [];
  const status = isChannelFull(channel)
    ? "мест нет"
    : occupants.length > 0
      ? voiceCountText(channel, occupants.length)
      : "пусто";
  return (
    <LeaveGhost
      as="div"
      role="group"
      aria-label="Последний голосовой канал"
      className="vpill is-back"
    >
      <PillFaces
        people={people}
        faces={occupants.map((o) => ({ id: o.user_id, name: o.name }))}
      />
      <span className="vpill-text">
        <strong>{channel.name}</strong>
        <span className="vpill-sub">{status}</span>
      </span>
      <button
        type="button"
        className="button button-primary button-small"
        aria-label={`Вернуться в канал ${channel.name}`}
        onClick={onBack}
      >
        <Icon name="refresh" size={14} />
        Вернуться
      </button>
    </LeaveGhost>
  );
}
