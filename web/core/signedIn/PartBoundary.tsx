import { Component, Suspense, type ErrorInfo, type ReactNode } from "react";
import { logEvent } from "../journal/journal";
import { Splash } from "../roots/Splash";
import { PartLoadError } from "./lazyPart";

interface State {
  error: Error | null;
}

/**
 * Around a part of the page that is downloaded when first needed: shows the wait, and a
 * failure (a download that broke, or the part crashing) as a message with a way out instead
 * of a blank window.
 */
export class PartBoundary extends Component<{ children: ReactNode }, State> {
  state: State = { error: null };

  static getDerivedStateFromError(error: unknown): State {
    return { error: error instanceof Error ? error : new Error(String(error)) };
  }

  componentDidCatch(error: Error, info: ErrorInfo) {
    logEvent("ui.part.failed", {
      kind: error.name,
      message: error.message,
      stack: info.componentStack ?? "",
    });
  }

  render() {
    const { error } = this.state;
    if (error === null)
      return <Suspense fallback={<Splash />}>{this.props.children}</Suspense>;
    const download = error instanceof PartLoadError;
    return (
      <main className="join">
        <section className="join-card account-problem" role="alert">
          <h1 className="auth-title display-title">
            {download
              ? "Не удалось загрузить приложение"
              : "В приложении произошла ошибка"}
          </h1>
          <p className="hint">
            {download
              ? "Часть приложения не загрузилась. Проверьте соединение и обновите страницу."
              : "Обновите страницу, чтобы продолжить работу."}
          </p>
          <button
            type="button"
            className="button button-primary"
            onClick={() => window.location.reload()}
          >
            Обновить
          </button>
        </section>
      </main>
    );
  }
}
