import { Avatar, Icon } from "../../kit";
import type { Event } from "../../core/records/events";
import type { UserSummary } from "../../core/records/users";
import { RollingNumber } from "./RollingNumber";
import { useCalledRecently } from "./useCalledRecently";
import "./details.css";

export interface PeopleList {
  title: string;
  ids: readonly string[];
  /** Whether people of this list may be called into voice from here. */
  callable: boolean;
}

interface DetailsPeopleProps {
  e: Event;
  lists: readonly PeopleList[];
  me: string;
  who: (userId: string) => UserSummary | null;
  live: boolean;
  canManage: boolean;
  inChannelIds: readonly string[];
  onCall: (userId: string) => void;
}

/** Who answered what, with who is late, who is already in the channel, and a call for the rest. */
export function DetailsPeople({
  e,
  lists,
  me,
  who,
  live,
  canManage,
  inChannelIds,
  onCall,
}: DetailsPeopleProps) {
  const { called, mark } = useCalledRecently();
  const lateOf = new Map(e.answers.map((x) => [x.user_id, x.late_min]));
  return lists.map(({ title, ids, callable }) =>
    ids.length === 0 ? null : (
      <section key={title} className="ev-people" aria-label={title}>
        <h3>
          {title}{" "}
          <span className="ev-count">
            <RollingNumber value={ids.length} />
          </span>
        </h3>
        <ul>
          {ids.map((id) => {
            const user = who(id);
            const name = user?.display_name ?? "Участник";
            const late = lateOf.get(id);
            const here = live && inChannelIds.includes(id);
            const mayCall = live && canManage && callable && id !== me;
            return (
              <li key={id} className="ev-person">
                <Avatar id={id} name={name} url={user?.avatar_url ?? null} />
                <span className="ev-person-name">
                  {name}
                  {id === me && " (вы)"}
                </span>
                {id === e.created_by && (
                  <span className="tag">
                    <Icon name="crown" size={12} /> организатор
                  </span>
                )}
                {late ? (
                  <span className="tag ev-late-tag">
                    опоздает на {late} мин
                  </span>
                ) : null}
                {here ? (
                  <span className="tag ev-here">в канале</span>
                ) : mayCall && called.has(id) ? (
                  <span className="tag ev-called">Позвали</span>
                ) : mayCall ? (
                  <button
                    type="button"
                    className="button button-small"
                    onClick={() => {
                      mark(id);
                      onCall(id);
                    }}
                  >
                    Позвать
                  </button>
                ) : null}
              </li>
            );
          })}
        </ul>
      </section>
    ),
  );
}
