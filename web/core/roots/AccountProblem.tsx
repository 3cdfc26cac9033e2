interface AccountProblemProps {
  text: string;
  onRetry: () => void;
  onLogout: () => void;
}

/** The stored session could not be checked: the user stays signed in and may try again. */
export function AccountProblem({
  text,
  onRetry,
  onLogout,
}: AccountProblemProps) {
  return (
    <main className="join">
      <section className="join-card account-problem" role="alert">
        <h1 className="auth-title display-title">Нет связи с сервером</h1>
        <p className="hint">{text}</p>
        <button
          type="button"
          className="button button-primary"
          onClick={onRetry}
        >
          Повторить
        </button>
        <button type="button" className="link-button" onClick={onLogout}>
          Выйти из аккаунта
        </button>
      </section>
    </main>
  );
}
