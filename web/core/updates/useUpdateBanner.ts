import { useCallback, useEffect, useRef, useState } from "react";
import { toast } from "../../kit";
import { applyUpdate, checkUpdate, type UpdateInfo } from "../bridge";
import { downloadWithRetry } from "./downloadWithRetry";
import { listenUpdateNotices } from "./updateNotices";

export const UPDATE_CHECK_INTERVAL_MS = 14400000;

export type BannerPhase = "idle" | "downloading" | "ready" | "installing";

export interface UpdateBannerArgs {
  apiBase: string;
  voiceChannelName: string | null;
  onBeforeInstall: () => Promise<void>;
  onInstallFailed: () => void;
}

const failureText = (error: unknown) =>
  error instanceof Error ? error.message : String(error);

/**
 * The banner's state: what was found, the download and the install. Checks run only while
 * idle, so a found release never changes under a running download.
 */
export function useUpdateBanner({
  apiBase,
  voiceChannelName,
  onBeforeInstall,
  onInstallFailed,
}: UpdateBannerArgs) {
  const [found, setFound] = useState<UpdateInfo | null>(null);
  const [dismissed, setDismissed] = useState<string | null>(null);
  const [phase, setPhaseState] = useState<BannerPhase>("idle");
  const [percent, setPercent] = useState<number | null>(null);
  const [maxPercent, setMaxPercent] = useState(0);
  const [error, setError] = useState<string | null>(null);
  const [installRequested, setInstallRequested] = useState(false);

  // Async steps read the phase and the latest props after awaiting.
  const live = useRef({
    phase,
    found,
    voiceChannelName,
    onBeforeInstall,
    onInstallFailed,
  });
  live.current = {
    ...live.current,
    found,
    voiceChannelName,
    onBeforeInstall,
    onInstallFailed,
  };
  const setPhase = (next: BannerPhase) => {
    live.current.phase = next;
    setPhaseState(next);
  };

  useEffect(() => {
    let active = true;
    const check = () => {
      if (live.current.phase !== "idle") return;
      checkUpdate(apiBase).then(
        (info) => {
          if (active && live.current.phase === "idle") setFound(info);
        },
        () => {
          // A failed background check shows nothing; the next one may succeed.
        },
      );
    };
    check();
    const timer = setInterval(check, UPDATE_CHECK_INTERVAL_MS);
    return () => {
      active = false;
      clearInterval(timer);
    };
  }, [apiBase]);

  useEffect(
    () =>
      listenUpdateNotices(({ found: info, install }) => {
        if (live.current.phase === "idle") {
          setFound(info);
          setDismissed(null);
        }
        if (install) setInstallRequested(true);
      }),
    [],
  );

  const install = useCallback(async () => {
    setPhase("installing");
    setError(null);
    const inVoice = live.current.voiceChannelName !== null;
    try {
      await live.current.onBeforeInstall();
      await applyUpdate();
    } catch (failure) {
      setError(failureText(failure));
      setPhase("ready");
      if (inVoice) live.current.onInstallFailed();
    }
  }, []);

  const download = useCallback(async () => {
    if (live.current.phase !== "idle") return;
    setPhase("downloading");
    setError(null);
    setPercent(null);
    setMaxPercent(0);
    try {
      const info = await downloadWithRetry(
        apiBase,
        live.current.found,
        setFound,
        (downloaded, total) => {
          if (!total) return setPercent(null);
          const now = Math.min(100, Math.round((downloaded / total) * 100));
          setPercent(now);
          // The line never moves back, also when a retry starts the download over.
          setMaxPercent((max) => Math.max(max, now));
        },
      );
      if (info === null) {
        setPhase("idle");
        setFound(null);
        toast("Это обновление отозвали. Новое предложим, когда оно выйдет");
        return;
      }
      if (live.current.voiceChannelName !== null) setPhase("ready");
      else await install();
    } catch (failure) {
      setError(failureText(failure));
      setPhase("idle");
    }
  }, [apiBase, install]);

  useEffect(() => {
    if (!installRequested || found === null) return;
    setInstallRequested(false);
    if (phase === "idle") void download();
    else if (phase === "ready") void install();
  }, [installRequested, found, phase, download, install]);

  const busy = phase === "downloading" || phase === "installing";
  return {
    found,
    hidden: found === null || (dismissed === found.version && !busy),
    phase,
    percent,
    maxPercent,
    error,
    busy,
    act: () => void (phase === "ready" ? install() : download()),
    later: () => setDismissed(found?.version ?? null),
  };
}
