import type { CSSProperties } from "react";
import {
  Avatar,
  BadgeMark,
  Icon,
  LeaveGhost,
  featuredBadge,
  memberPresence,
} from "../../kit";
import type { Me } from "../../core/records/users";
import type { PersonRow } from "./personRow";

interface OccupantRowProps {
  person: PersonRow;
  index: number;
  me: Me;
  communityId: string;
  joined: boolean;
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
}: OccupantRowProps) {
  const mine = person.id === me.id;
  const classes = ["voice-person"];
  if (person.speaking) classes.push("is-speaking");
  if (person.connecting) classes.push("is-connecting");
  if (joined) classes.push("is-joined");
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
    >
      <Avatar
        id={person.id}
        name={person.name}
        url={person.avatar}
        pelkin={person.pelkin}
        guest={person.guest}
        speaking={person.speaking}
        status={status}
      />
      <span className="voice-person-name">{person.name}</span>
      {badge && <BadgeMark badge={badge} />}
      <StateMark person={person} />
    </LeaveGhost>
  );
}
