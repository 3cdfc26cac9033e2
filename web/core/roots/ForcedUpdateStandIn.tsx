import { isDesktop } from "../bridge";

interface ForcedUpdateProps {
  message: string;
  apiBase: string;
}

// Holds the place of the forced-update screen until the update screens arrive: the
// service's text, and in the web version the reload that fetches the new build.
export function ForcedUpdateStandIn({ message }: ForcedUpdateProps) {
  return (
    <main className="join">
      <section className="join-card forced-update" role="alert">
        <h1 className="auth-title display-title">Нужно обновление</h1>
        <p>{message}</p>
        {!isDesktop && (
          <button
            type="button"
            className="button button-primary"
            onClick={() => location.reload()}
          >
            Обновить страницу
          </button>
        )}
      </section>
    </main>
  );
}
