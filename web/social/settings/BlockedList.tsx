import { Avatar, InfoTip } from "../../kit";
import type { UserSummary } from "../../core/records/users";

export function BlockedList({
  blocked,
  onUnblock,
}: {
  blocked: readonly UserSummary[];
  onUnblock: (userId: string) => void;
}) {
  return (
    <section className="settings-section" aria-label="Заблокированные">
      <h4>
        Заблокированные {blocked.length}
        <InfoTip text="Заблокированный не может писать в личку, звать в друзья и шептать вам. Его голос в общем канале для вас заглушён." />
      </h4>
      {blocked.length === 0 ? (
        <p className="settings-hint">
          Никого. Заблокировать можно в карточке человека: «Ещё» →
          «Заблокировать».
        </p>
      ) : (
        <ul className="blocked-list">
          {blocked.map((user) => (
            <li key={user.id} className="settings-row">
              <Avatar
                id={user.id}
                name={user.display_name}
                url={user.avatar_url}
                pelkin={user.pelkin}
                guest={user.is_guest}
              />
              <span className="blocked-name">
                {user.display_name}
                {user.handle && (
                  <span className="settings-hint"> @{user.handle}</span>
                )}
              </span>
              <button
                type="button"
                className="button"
                onClick={() => onUnblock(user.id)}
              >
                Разблокировать
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
