import { Icon, accountAge } from "../../kit";
import type { DmChat } from "../../core/records/social";

interface DmRequestBannerProps {
  chat: DmChat;
  blocked: boolean;
  onAccept: () => void;
  onDecline: () => void;
  onBlock: () => void;
  onUnblock: () => void;
  onComplain: () => void;
}

function factsOf(chat: DmChat, now: Date) {
  const age = chat.user_created_at
    ? accountAge(chat.user_created_at, now)
    : { text: "неизвестно когда создан", fresh: false };
  const mutual = chat.mutual_communities;
  const communities =
    mutual.length > 0
      ? `, общее: ${mutual.join(", ")}`
      : ", общих сообществ нет";
  const friends =
    chat.mutual_friends > 0
      ? `, общих друзей: ${chat.mutual_friends}`
      : ", общих друзей нет";
  return { age, rest: `${communities}${friends}.` };
}

/** Above a direct chat: the block, or what the user should know about a stranger's chat. */
export function DmRequestBanner({
  chat,
  blocked,
  onAccept,
  onDecline,
  onBlock,
  onUnblock,
  onComplain,
}: DmRequestBannerProps) {
  const name = chat.user.display_name;
  if (blocked)
    return (
      <div className="dm-notice" role="status">
        <Icon name="ban" size={18} />
        <div className="dm-notice-text">
          <b>{`Вы заблокировали ${name}`}</b>
          <p>
            Переписка осталась, но писать друг другу нельзя, а его голос для вас
            заглушён. Ему об этом не сообщаем.
          </p>
        </div>
        <div className="dm-notice-actions">
          <button
            type="button"
            className="button button-small"
            onClick={onUnblock}
          >
            Разблокировать
          </button>
        </div>
      </div>
    );
  if (chat.request === "outgoing")
    return (
      <div className="dm-notice is-quiet">
        <Icon name="shield" size={18} />
        <p className="dm-notice-text">
          {`Вы не в друзьях: ${name} увидит сообщения в «Запросах» и сможет ответить, когда примет. Ссылки у него откроются с предупреждением.`}
        </p>
      </div>
    );
  if (chat.request !== "incoming") return null;

  const { age, rest } = factsOf(chat, new Date());
  return (
    <div
      className={age.fresh ? "dm-notice is-warn" : "dm-notice"}
      role="region"
      aria-label="Запрос на переписку"
    >
      <Icon name="shield" size={18} />
      <div className="dm-notice-text">
        <b>Запрос от того, кто не в ваших друзьях</b>
        <p>
          {"Аккаунт "}
          <span className={age.fresh ? "dm-notice-fresh" : undefined}>
            {age.text}
          </span>
          {rest}
        </p>
        <p className="hint">
          {`Ответить можно, когда примете. ${name} не видит, прочитали ли вы. Ссылки открываются с предупреждением.`}
          {age.fresh &&
            " pelk не раздаёт скины и никогда не просит войти через Steam."}
        </p>
      </div>
      <div className="dm-notice-actions">
        {(
          [
            ["Принять", onAccept, null, "button-primary"],
            ["Удалить", onDecline, null, ""],
            ["Заблокировать", onBlock, "ban", ""],
            ["Пожаловаться", onComplain, "flag", ""],
          ] as const
        ).map(([label, onClick, icon, look]) => (
          <button
            key={label}
            type="button"
            className={`button button-small button-with-icon ${look}`}
            onClick={onClick}
          >
            {icon && <Icon name={icon} size={16} />}
            {label}
          </button>
        ))}
      </div>
    </div>
  );
}
