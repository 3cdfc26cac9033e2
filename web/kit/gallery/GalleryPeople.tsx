import { accountAge } from "../people/accountAge";
import { Avatar } from "../people/Avatar";
import {
  PELKIN_AVATARS,
  PELKIN_LABELS,
  SYSTEM_USER_ID,
} from "../people/avatarUrl";
import { statusLabel, statusLine } from "../people/presence";
import { STATUS_LABELS, type Status } from "../people/statuses";
import { StatusDot } from "../people/StatusDot";
import { Section } from "./Section";

// A fixed moment, so screenshots do not change from run to run.
const NOW = new Date("2025-06-01T12:00:00Z");
const ago = (minutes: number) =>
  new Date(NOW.getTime() - minutes * 60_000).toISOString();

const PEOPLE: Array<{
  id: string;
  name: string;
  status: Status;
  record: object;
  speaking?: boolean;
  guest?: boolean;
  pelkin?: string;
}> = [
  {
    id: "u-anna",
    name: "Анна Петрова",
    status: "online",
    record: {
      activity: { text: "Рейд в 21:00", icon: "gamepad", until: null },
    },
    speaking: true,
    pelkin: "berry-cream",
  },
  {
    id: "u-oleg",
    name: "Олег",
    status: "away",
    record: { presence_since: ago(14) },
  },
  {
    id: "u-dima",
    name: "dima_sniper",
    status: "dnd",
    record: { presence_since: ago(130) },
  },
  {
    id: "u-guest",
    name: "Гость 4821",
    status: "offline",
    record: {},
    guest: true,
  },
  { id: SYSTEM_USER_ID, name: "pelk", status: "online", record: {} },
  { id: "u-me", name: "Вы", status: "invisible", record: {} },
];

const STATUSES = Object.keys(STATUS_LABELS) as Status[];

export function GalleryPeople() {
  return (
    <Section title="Аватары и статусы">
      <div className="gallery-avatars">
        {PELKIN_AVATARS.map((id) => (
          <figure key={id} className="gallery-avatar-cell">
            <Avatar
              id={id}
              name={id}
              pelkin={id}
              className="gallery-avatar-big"
            />
            <figcaption className="hint">{PELKIN_LABELS[id]}</figcaption>
          </figure>
        ))}
        <figure className="gallery-avatar-cell">
          <Avatar id="g" name="Гость" guest className="gallery-avatar-big" />
          <figcaption className="hint">Гость</figcaption>
        </figure>
      </div>
      <div className="gallery-people">
        {PEOPLE.map((p) => (
          <div key={p.id} className="gallery-person">
            <Avatar
              id={p.id}
              name={p.name}
              guest={p.guest}
              pelkin={p.pelkin}
              status={p.status}
              statusTip={statusLabel(p.status, p.record, NOW)}
              speaking={p.speaking}
            />
            <div className="gallery-stack-tight">
              <span className="gallery-name">{p.name}</span>
              <span className="hint">
                {statusLine(p.status, p.record, NOW) ?? STATUS_LABELS[p.status]}
              </span>
            </div>
          </div>
        ))}
      </div>
      <div className="gallery-row">
        {STATUSES.map((s) => (
          <span key={s} className="gallery-chip">
            <StatusDot status={s} size={12} tip={STATUS_LABELS[s]} />{" "}
            {STATUS_LABELS[s]}
          </span>
        ))}
      </div>
      <div className="gallery-row">
        {[0, 3, 45, 400, 800].map((days) => {
          const age = accountAge(
            new Date(NOW.getTime() - days * 86_400_000).toISOString(),
            NOW,
          );
          return (
            <span
              key={days}
              className={
                age.fresh ? "gallery-chip gallery-warn" : "gallery-chip"
              }
            >
              {age.text}
            </span>
          );
        })}
      </div>
    </Section>
  );
}
