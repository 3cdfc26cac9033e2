import { useEffect, useMemo, useState } from "react";
import { ApiClient } from "../core/api/apiClient";
import { ApiError } from "../core/api/apiError";
import type { AuthResult } from "../core/records/users";
import { Spinner, Toasts } from "../kit";
import { readAdminToken, storeAdminToken } from "./adminToken";
import { ConsoleLogin } from "./ConsoleLogin";
import { ConsoleShell } from "./ConsoleShell";
import { StaffClient } from "./StaffClient";
import type { StaffMember } from "./staffTypes";

/** What the sign-in form says after a failed staff check; an expired session says nothing. */
export function staffCheckProblem(error: unknown): string | null {
  const status = error instanceof ApiError ? error.status : 0;
  if (status === 403) return "Этот аккаунт не сотрудник pelk.";
  if (status === 401) return null;
  return "Сервер не ответил.";
}

// The API base is the page's own origin: the console is served next to the API.
export function ConsoleApp() {
  const [token, setToken] = useState(readAdminToken);
  const [me, setMe] = useState<StaffMember | null>(null);
  const [problem, setProblem] = useState<string | null>(null);
  const staff = useMemo(
    () => (token ? new StaffClient(new ApiClient("", token), token) : null),
    [token],
  );

  useEffect(() => {
    if (!staff) return;
    let live = true;
    staff.me().then(
      (member) => live && setMe(member),
      (error: unknown) => {
        if (!live) return;
        storeAdminToken(null);
        // A fresh sign-in of someone who is not staff is still a live session at the
        // service: it is ended there before the token is forgotten here.
        const ended =
          error instanceof ApiError && error.status === 401
            ? Promise.resolve()
            : staff.api.logout().catch(() => undefined);
        void ended.then(() => {
          if (!live) return;
          setProblem(staffCheckProblem(error));
          setToken(null);
        });
      },
    );
    return () => {
      live = false;
    };
  }, [staff]);

  const onSession = (result: AuthResult) => {
    storeAdminToken(result.token);
    setProblem(null);
    setMe(null);
    setToken(result.token);
  };

  const onLogout = () => {
    staff?.api.logout().catch(() => undefined);
    storeAdminToken(null);
    setMe(null);
    setToken(null);
  };

  return (
    <>
      {!staff ? (
        <ConsoleLogin problem={problem} onSession={onSession} />
      ) : !me ? (
        <div className="admin-checking">
          <Spinner size={24} label="Проверяем доступ" />
        </div>
      ) : (
        <ConsoleShell staff={staff} me={me} onLogout={onLogout} />
      )}
      <Toasts />
    </>
  );
}
