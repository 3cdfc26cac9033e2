import type { CSSProperties } from "react";
import {
  Avatar,
  BadgeMark,
  Icon,
  LeaveGhost,
  MenuButton,
  featuredBadge,
  memberPresence,
} from "../../kit";
import type { Me } from "../../core/records/users";
import { useSpeaking } from "../../core/signedIn/useSpeaking";
import type { OccupantSelect } from "../people/mapPeople";
import type { PersonRow } from "./personRow";

interface OccupantRowProps {
  person: PersonRow;
  index: number;
  me: Me;
  communityId: string;
  joined: boolean;
  /** Selection, drag and the person menu; absent while the workspace gives no selection. */
  select?: OccupantSelect;
}

function StateMark({ person }: { person: PersonRow }) {
  if (person.connecting)
    return (
      <span className="voice-person-state" role="status">
        подключается
        <span className="loader-dots" aria-hidden="true">
          <i />
          <i />
          <i />
        </span>
      </span>
    );
  const mark = person.timedOut
    ? { icon: "clock" as const, tip: "Тайм-аут: только слушает" }
    : person.serverMuted
      ? { icon: "ban" as const, tip: "Заглушён модератором" }
      : person.deafened
        ? { icon: "headphonesOff" as const, tip: "Звук выключен" }
        : person.muted
          ? { icon: "micOff" as const, tip: "Микрофон выключен" }
          : null;
  if (!mark) return null;
  return (
    <span
      className="voice-person-mark"
      role="img"
      aria-label={mark.tip}
      data-tip={mark.tip}
    >
      <Icon name={mark.icon} size={14} />
    </span>
  );
}

/** One person in a voice card. */
export function OccupantRow({
  person,
  index,
  me,
  communityId,
  joined,
  select,
}: OccupantRowProps) {
  const mine = person.id === me.id;
  // In the user's own room a voice starting to speak renders its row alone.
  const speaking = useSpeaking(person.id, person.speaking);
  const classes = ["voice-person"];
  if (speaking) classes.push("is-speaking");
  if (person.connecting) classes.push("is-connecting");
  if (joined) classes.push("is-joined");
  if (select?.selected) classes.push("is-selected");
  if (select?.selectable) classes.push("is-selectable");
  if (select?.dragged) classes.push("is-drag-source");
  const badge = featuredBadge(person.member?.user, communityId);
  const status = person.member
    ? memberPresence(person.member, mine ? me : null)
    : null;
  return (
    <LeaveGhost
      as="li"
      className={classes.join(" ")}
      style={{ "--i": Math.min(index, 10) } as CSSProperties}
      data-flip-key={person.id}
      data-user-id={person.id}
      onClick={select?.onClick}
      onContextMenu={select?.onMenu ?? undefined}
      {...select?.drag}
    >
      <Avatar
        id={person.id}
        name={person.name}
        url={person.avatar}
        pelkin={person.pelkin}
        guest={person.guest}
        speaking={speaking}
        status={status}
      />
      <span className="voice-person-name">
        {person.name}
        {select?.selected && <span className="visually-hidden"> (выбран)</span>}
      </span>
      {badge && <BadgeMark badge={badge} />}
      <StateMark person={person} />
      {select?.menu && (
        <MenuButton
          items={select.menu}
          label={`Модерация: ${person.name}`}
          className="voice-menu"
        />
      )}
    </LeaveGhost>
  );
}
