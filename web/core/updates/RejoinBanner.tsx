interface RejoinBannerProps {
  channelName: string;
  viaLink: boolean;
  onRejoin: () => void;
  onDismiss: () => void;
}

/** Offers the voice channel the user was called into, or was in before a restart. */
export function RejoinBanner({
  channelName,
  viaLink,
  onRejoin,
  onDismiss,
}: RejoinBannerProps) {
  return (
    <div className="banner banner-rejoin" role="status">
      <span>
        {viaLink ? "Вас позвали в голосовой канал" : "До перезапуска вы были в"}{" "}
        «<strong>{channelName}</strong>»
      </span>
      <button
        type="button"
        className="button button-primary"
        onClick={onRejoin}
      >
        {viaLink ? "Войти" : "Вернуться"}
      </button>
      <button type="button" className="button" onClick={onDismiss}>
        Скрыть
      </button>
    </div>
  );
}
