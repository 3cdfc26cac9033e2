import { Spinner } from "../../kit";

export type ForcedPhase = "idle" | "checking" | "downloading" | "installing";

interface UpdateRequiredViewProps {
  message: string;
  phase: ForcedPhase;
  percent: number | null;
  error: string | null;
  desktop: boolean;
  store: boolean;
  /** Whether the shell has said how this copy updates; until then the button waits. */
  channelKnown: boolean;
  onUpdate: () => void;
}

function buttonText(
  phase: ForcedPhase,
  percent: number | null,
  desktop: boolean,
  store: boolean,
): string {
  if (!desktop) return "Обновить страницу";
  if (store) return "Открыть Microsoft Store";
  if (phase === "checking") return "Ищем обновление";
  if (phase === "downloading")
    return percent === null ? "Скачиваем" : `Скачиваем ${percent}%`;
  if (phase === "installing") return "Устанавливаем";
  return "Обновить";
}

/** The whole page once the service refuses this client's version. */
export function UpdateRequiredView({
  message,
  phase,
  percent,
  error,
  desktop,
  store,
  channelKnown,
  onUpdate,
}: UpdateRequiredViewProps) {
  const busy = phase !== "idle";
  const text = buttonText(phase, percent, desktop, store);
  return (
    <div
      className="splash forced-update"
      role="alertdialog"
      aria-modal="true"
      aria-labelledby="forced-update-title"
      aria-describedby="forced-update-text"
    >
      <div className="join-card">
        <img src="/brand/pelk-icon.svg" width={72} height={72} alt="" />
        <h1 id="forced-update-title" className="auth-title display-title">
          Нужно обновить pelk
        </h1>
        <p id="forced-update-text">
          {message}
          {store &&
            " pelk из Microsoft Store обновляется через магазин: нажмите «Обновить» на его странице."}
        </p>
        <button
          type="button"
          className="button button-primary"
          aria-busy={busy}
          disabled={!channelKnown}
          onClick={() => {
            if (!busy) onUpdate();
          }}
        >
          {busy && <Spinner />}
          {text}
        </button>
        {phase === "downloading" && (
          <progress max={100} value={percent ?? undefined} />
        )}
        {error && <p className="hint is-failed">{error}</p>}
        <span className="visually-hidden" aria-live="polite">
          {phase === "downloading" ? "Скачиваем обновление" : busy ? text : ""}
        </span>
      </div>
    </div>
  );
}
