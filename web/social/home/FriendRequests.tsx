import { Icon } from "../../kit";
import type { FriendsList } from "../../core/records/social";
import type { Social } from "../socialTypes";
import { failureToast } from "./failureToast";
import { FriendRow } from "./FriendRow";

interface FriendRequestsProps {
  friends: FriendsList;
  social: Pick<Social, "acceptFriend" | "removeFriend">;
}

const act = (call: Promise<void>) => void call.catch(failureToast);

/** The "Заявки" tab: requests to the user, then the user's own. */
export function FriendRequests({ friends, social }: FriendRequestsProps) {
  const { incoming, outgoing } = friends;
  if (incoming.length + outgoing.length === 0)
    return (
      <p className="hint friends-empty">
        Заявок нет. Позовите друга по нику: «Добавить в друзья».
      </p>
    );
  return (
    <>
      {incoming.length > 0 && (
        <section className="friends-group" aria-label="Заявки вам">
          <h3 className="map-title">{`Заявки вам · ${incoming.length}`}</h3>
          <ul className="friend-list">
            {incoming.map((entry) => {
              const { id, display_name: name } = entry.user;
              const mutual = entry.mutual_communities;
              return (
                <FriendRow
                  key={id}
                  entry={entry}
                  line={
                    mutual.length > 0
                      ? `общее: ${mutual.join(", ")}`
                      : undefined
                  }
                >
                  <button
                    type="button"
                    className="button button-primary button-small"
                    aria-label={`Принять заявку от ${name}`}
                    onClick={() => act(social.acceptFriend(id))}
                  >
                    Принять
                  </button>
                  <button
                    type="button"
                    className="icon-button icon-button-ghost"
                    aria-label={`Отклонить заявку от ${name}`}
                    data-tip="Отклонить"
                    onClick={() => act(social.removeFriend(id))}
                  >
                    <Icon name="close" size={18} />
                  </button>
                </FriendRow>
              );
            })}
          </ul>
        </section>
      )}
      {outgoing.length > 0 && (
        <section className="friends-group" aria-label="Ваши заявки">
          <h3 className="map-title">{`Ваши заявки · ${outgoing.length}`}</h3>
          <ul className="friend-list">
            {outgoing.map((entry) => (
              <FriendRow key={entry.user.id} entry={entry} line="ждём ответа">
                <button
                  type="button"
                  className="button button-small"
                  onClick={() => act(social.removeFriend(entry.user.id))}
                >
                  Отменить
                </button>
              </FriendRow>
            ))}
          </ul>
        </section>
      )}
    </>
  );
}
