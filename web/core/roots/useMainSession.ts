import { useCallback, useEffect, useMemo, useState } from "react";
import { ApiClient } from "../api/apiClient";
import { ApiError } from "../api/apiError";
import { accountOnce, askEarly } from "../api/earlyAnswers";
import { defaultApiBases } from "../api/bases";
import { ServerSwitcher } from "../api/serverSwitcher";
import { loadSession, saveSession, type StoredSession } from "../api/session";
import type { AuthResult, Me } from "../records/users";
import { logEvent } from "../journal/journal";
import {
  dropEarlyRealtime,
  startRealtimeEarly,
} from "../realtime/earlyRealtime";
import { withPendingPresence } from "../presence";
import { startedClient, startedSwitcher } from "./storedStart";

export type MeUpdate = Me | ((current: Me) => Me);

function accountProblemText(error: unknown): string {
  if (error instanceof ApiError) return error.message;
  logEvent("account.fetch_failed", { error });
  return "Не получилось";
}

/** The signed-in session of the main page: stored token, server base and account. */
export function useMainSession() {
  const [session, setSession] = useState<StoredSession>(loadSession);
  const [switcher] = useState(
    () =>
      startedSwitcher(session) ??
      new ServerSwitcher(session.apiBase, defaultApiBases),
  );
  const [ready, setReady] = useState(!switcher.switchable);
  const [me, setMe] = useState<Me | null>(null);
  const [loading, setLoading] = useState(session.token !== null);
  // Why the account could not be fetched, while the stored token waits for a retry.
  const [accountProblem, setAccountProblem] = useState<string | null>(null);
  const [attempt, setAttempt] = useState(0);
  const token = session.token;
  // The client the main module made for the stored session, whose answers are on their way.
  const api = useMemo(
    () => startedClient(switcher, token) ?? new ApiClient(switcher, token),
    [switcher, token],
  );

  useEffect(() => saveSession(session), [session]);

  useEffect(() => {
    let live = true;
    if (switcher.switchable)
      void switcher.recheck().then(() => live && setReady(true));
    const stop = switcher.onChange((base) =>
      setSession((s) => ({ ...s, apiBase: base })),
    );
    return () => {
      live = false;
      stop();
    };
  }, [switcher]);

  const onLogout = useCallback(() => {
    dropEarlyRealtime(api);
    api.logout().catch(() => {});
    setAccountProblem(null);
    setMe(null);
    setSession((s) => ({ ...s, token: null }));
  }, [api]);

  useEffect(() => {
    if (!ready || token === null || me !== null) return;
    let live = true;
    askEarly(api);
    accountOnce(api).then(
      (account) => {
        if (!live) return;
        setMe(account);
        setLoading(false);
        startRealtimeEarly(api, { userId: account.id, onAuthLost: onLogout });
      },
      (error: unknown) => {
        if (!live) return;
        // Only a refused token is dropped; an unreachable or failing service keeps it, so a
        // signed-in user is never shown as signed out.
        if (error instanceof ApiError && error.status === 401)
          setSession((s) => ({ ...s, token: null }));
        else setAccountProblem(accountProblemText(error));
        setLoading(false);
      },
    );
    return () => {
      live = false;
    };
    // The account is asked for once per token and again on each retry.
  }, [ready, api, attempt, onLogout]);

  const retryAccount = useCallback(() => {
    setAccountProblem(null);
    setLoading(true);
    setAttempt((n) => n + 1);
  }, []);

  const onSession = useCallback(
    (base: string, result: AuthResult) => {
      switcher.use(base);
      setSession({ apiBase: switcher.base, token: result.token });
      setMe(result.user);
      setLoading(false);
    },
    [switcher],
  );

  const onMe = useCallback((value: MeUpdate) => {
    setMe((current) =>
      current === null
        ? null
        : typeof value === "function"
          ? value(current)
          : withPendingPresence(value),
    );
  }, []);

  return {
    session,
    switcher,
    ready,
    me,
    loading,
    accountProblem,
    retryAccount,
    api,
    onSession,
    onMe,
    onLogout,
  };
}
