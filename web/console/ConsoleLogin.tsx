import { useState, type FormEvent } from "react";
import { ApiClient } from "../core/api/apiClient";
import { ApiError } from "../core/api/apiError";
import { signInWithSteam } from "../core/login/signInWithSteam";
import { TextField } from "../core/login/TextField";
import type { AuthResult } from "../core/records/users";

interface ConsoleLoginProps {
  problem: string | null;
  onSession: (result: AuthResult) => void;
}

// Staff sign in with the account they use in the app; whether it is staff is checked after.
export function ConsoleLogin({ problem, onSession }: ConsoleLoginProps) {
  const [email, setEmail] = useState("");
  const [password, setPassword] = useState("");
  const [error, setError] = useState(problem);
  const [busy, setBusy] = useState(false);

  const run = async (signIn: (api: ApiClient) => Promise<AuthResult>) => {
    setBusy(true);
    setError(null);
    try {
      onSession(await signIn(new ApiClient("")));
    } catch (failure) {
      setError(
        failure instanceof ApiError ? failure.message : "Не получилось войти",
      );
      setBusy(false);
    }
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    void run((api) => api.login(email, password));
  };

  return (
    <main className="admin-login">
      <form className="admin-login-card" onSubmit={submit}>
        <img src="/brand/pelk-icon.svg" width={48} height={48} alt="" />
        <h1 className="display-title">Поддержка pelk</h1>
        <p className="hint">
          Вход для сотрудников — тем же аккаунтом, что в приложении.
        </p>
        <TextField
          label="Email"
          type="email"
          value={email}
          onChange={setEmail}
          autoComplete="username"
          required
        />
        <TextField
          label="Пароль"
          type="password"
          value={password}
          onChange={setPassword}
          autoComplete="current-password"
          required
        />
        {error && (
          <p className="admin-error error" role="alert">
            {error}
          </p>
        )}
        <button type="submit" className="button button-primary" disabled={busy}>
          Войти
        </button>
        <button
          type="button"
          className="button"
          disabled={busy}
          onClick={() => void run(signInWithSteam)}
        >
          Войти через Steam
        </button>
      </form>
    </main>
  );
}
