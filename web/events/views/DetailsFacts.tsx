import { plural } from "../../kit";
import type { Event } from "../../core/records/events";
import { eventWhenText, repeatText } from "../model";
import { organiserTimeText } from "./organiserTime";

const PEOPLE = ["человек", "человека", "человек"] as const;

interface DetailsFactsProps {
  e: Event;
  now: number;
  place: string;
  invited: number;
}

/** When, where and for whom: the facts list at the top of an event's details. */
export function DetailsFacts({ e, now, place, invited }: DetailsFactsProps) {
  const whom = e.invite.all
    ? "Всё сообщество"
    : e.invite.roles.length > 0
      ? "Роли и люди"
      : "Выбранные люди";
  const theirTime = organiserTimeText(e);
  return (
    <dl className="ev-panel-facts">
      <dt>Когда</dt>
      <dd>
        {eventWhenText(e, new Date(now))}
        {e.repeat && <span className="hint">{repeatText(e)}</span>}
        {theirTime && <span className="hint">{theirTime}</span>}
      </dd>
      <dt>Канал</dt>
      <dd>
        {place}
        <span className="hint">
          {e.gather_min > 0
            ? `зовём в голос за ${e.gather_min} мин`
            : "зовём в момент начала"}
        </span>
      </dd>
      <dt>Кто</dt>
      <dd>
        {whom}
        <span className="hint">
          {invited} {plural(invited, PEOPLE)}
          {e.cap > 0 && `, мест ${e.cap}`}
        </span>
      </dd>
      {e.ready && (
        <>
          <dt>Готовность</dt>
          <dd>Проверка готовности в начале</dd>
        </>
      )}
    </dl>
  );
}
