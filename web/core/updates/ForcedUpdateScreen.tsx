import { useEffect, useState } from "react";
import {
  applyUpdate,
  isDesktop,
  openStorePage,
  updateChannel,
} from "../bridge";
import { downloadWithRetry } from "./downloadWithRetry";
import { UpdateRequiredView, type ForcedPhase } from "./UpdateRequiredView";

interface ForcedUpdateScreenProps {
  message: string;
  apiBase: string;
}

function failureText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/**
 * Replaces the page once the service declares this client outdated: the web version
 * reloads for the new build, a Store copy opens the Store, the desktop updates itself.
 */
export function ForcedUpdateScreen({
  message,
  apiBase,
}: ForcedUpdateScreenProps) {
  const [phase, setPhase] = useState<ForcedPhase>("idle");
  const [percent, setPercent] = useState<number | null>(null);
  const [error, setError] = useState<string | null>(null);
  // Unknown until the shell answers: a Store copy clicked early would take the download
  // path and find nothing, so the button waits for the answer.
  const [store, setStore] = useState<boolean | null>(isDesktop ? null : false);

  useEffect(() => {
    let live = true;
    void updateChannel().then((channel) => {
      if (live) setStore(channel === "store");
    });
    return () => {
      live = false;
    };
  }, []);

  const update = async () => {
    if (!isDesktop) return location.reload();
    if (store === null) return;
    if (store) {
      try {
        await openStorePage();
      } catch {
        setError(
          "Не получилось открыть Microsoft Store. Откройте его сами и найдите pelk.",
        );
      }
      return;
    }
    setError(null);
    setPhase("checking");
    try {
      const info = await downloadWithRetry(
        apiBase,
        null,
        () => setPhase("downloading"),
        (downloaded, total) =>
          setPercent(
            total
              ? Math.min(100, Math.round((downloaded / total) * 100))
              : null,
          ),
      );
      if (info === null) {
        setError(
          "Новая версия ещё не выложена. Попробуйте через несколько минут.",
        );
        setPhase("idle");
        return;
      }
      setPhase("installing");
      await applyUpdate();
    } catch (failure) {
      setError(`Не удалось обновить: ${failureText(failure)}`);
      setPhase("idle");
    }
  };

  return (
    <UpdateRequiredView
      message={message}
      phase={phase}
      percent={percent}
      error={error}
      desktop={isDesktop}
      store={store === true}
      channelKnown={store !== null}
      onUpdate={() => void update()}
    />
  );
}
