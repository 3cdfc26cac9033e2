import { useRef, useState, type FormEvent } from "react";
import { Tabs, TabPanel, type TabSpec } from "../../kit";
import { ApiClient } from "../api/apiClient";
import { HAS_BUILTIN_BASES } from "../api/bases";
import type { ServerSwitcher } from "../api/serverSwitcher";
import { isDesktop } from "../bridge";
import type { AuthResult } from "../records/users";
import { AppStrip } from "./AppStrip";
import { failureText } from "./failureText";
import { ForgotFields } from "./ForgotFields";
import { InviteHero } from "./InviteHero";
import { serverBaseFromInput } from "./serverBase";
import { signInWithSteam } from "./signInWithSteam";
import { TextField } from "./TextField";
import { useInvitePreview } from "./useInvitePreview";
import { useLatestBuild } from "./useLatestBuild";
import { useResendCountdown } from "./useResendCountdown";

export type LoginMode = "login" | "register" | "guest" | "forgot";
type ForgotStep = "email" | "code";

interface LoginScreenProps {
  server: ServerSwitcher;
  invite: string | null;
  inviteChannel: string | null;
  onSession: (base: string, result: AuthResult) => void;
}

const CODE_RESENT = "Отправили новый код, прежний больше не действует.";

function submitLabel(mode: LoginMode, step: ForgotStep): string {
  if (mode === "forgot")
    return step === "email" ? "Прислать код" : "Сменить пароль и войти";
  return {
    login: "Войти",
    register: "Зарегистрироваться",
    guest: "Войти гостем",
  }[mode];
}

export function LoginScreen({
  server,
  invite,
  inviteChannel,
  onSession,
}: LoginScreenProps) {
  const [serverText, setServerText] = useState(server.base);
  const [mode, setMode] = useState<LoginMode>(invite ? "guest" : "login");
  const [email, setEmail] = useState("");
  const [password, setPassword] = useState("");
  const [name, setName] = useState("");
  const [busy, setBusy] = useState(false);
  const [steamBusy, setSteamBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [info, setInfo] = useState<string | null>(null);
  const [forgotStep, setForgotStep] = useState<ForgotStep>("email");
  const [code, setCode] = useState("");
  const [newPassword, setNewPassword] = useState("");
  const countdown = useResendCountdown();

  // Builds with their own bases go through the shared switcher; others through the
  // address typed in the server field, checked when it is used.
  const serverTextRef = useRef(serverText);
  serverTextRef.current = serverText;
  const client = () =>
    HAS_BUILTIN_BASES
      ? new ApiClient(server)
      : new ApiClient(serverBaseFromInput(serverTextRef.current));

  const { preview, failed } = useInvitePreview(
    client,
    invite,
    inviteChannel,
    setError,
  );
  const latest = useLatestBuild(client);

  async function attempt(action: () => Promise<void>) {
    setBusy(true);
    setError(null);
    try {
      await action();
    } catch (failure) {
      setError(failureText(failure));
    } finally {
      setBusy(false);
    }
  }

  const run = (call: (api: ApiClient) => Promise<AuthResult>) =>
    attempt(async () => {
      const api = client();
      const result = await call(api);
      onSession(api.base, result);
    });

  const sendCode = (again: boolean) =>
    attempt(async () => {
      await client().forgotPassword(email);
      setForgotStep("code");
      countdown.start();
      if (again) {
        setCode("");
        setInfo(CODE_RESENT);
      }
    });

  function submit(event: FormEvent) {
    event.preventDefault();
    if (busy || steamBusy) return;
    if (mode === "login") void run((api) => api.login(email, password));
    else if (mode === "register")
      void run((api) => api.register(email, password, name));
    else if (mode === "guest" && invite)
      void run((api) => api.guest(invite, name));
    else if (mode === "forgot" && forgotStep === "email") void sendCode(false);
    else if (mode === "forgot") {
      if (code.length !== 6) setError("Код: 6 цифр из письма");
      else void run((api) => api.resetPassword(email, code, newPassword));
    }
  }

  async function steam() {
    setError(null);
    setSteamBusy(true);
    try {
      const api = client();
      const result = await signInWithSteam(api);
      onSession(api.base, result);
    } catch (failure) {
      setError(failureText(failure));
    } finally {
      setSteamBusy(false);
    }
  }

  function switchMode(next: LoginMode) {
    setMode(next);
    setError(null);
    setInfo(null);
  }

  function startForgot() {
    switchMode("forgot");
    setForgotStep("email");
    setPassword("");
  }

  function backToLogin() {
    switchMode("login");
    setCode("");
    setNewPassword("");
  }

  function otherEmail() {
    setForgotStep("email");
    setCode("");
    setError(null);
    setInfo(null);
  }

  const tabs: TabSpec[] = [
    ...(invite ? [{ id: "guest", label: "Гостем" }] : []),
    { id: "login", label: "Вход" },
    { id: "register", label: "Регистрация" },
  ];
  const forgot = mode === "forgot";
  const locked = busy || steamBusy;

  return (
    <main className="join">
      <form
        className="join-card auth-card"
        onSubmit={submit}
        noValidate={false}
      >
        <div className="auth-brand">
          <img src="/brand/pelk-icon.svg" width={44} height={44} alt="" />
          <span className="auth-wordmark">pelk</span>
        </div>
        {invite ? (
          <InviteHero preview={preview} failed={failed} />
        ) : (
          <h1 className="auth-title display-title">
            {forgot ? "Новый пароль" : "Вход"}
          </h1>
        )}
        {isDesktop && !HAS_BUILTIN_BASES && (
          <TextField
            label="Сервер"
            type="url"
            value={serverText}
            onChange={setServerText}
            placeholder="https://api.example.ru"
            required
          />
        )}
        {!forgot && (
          <Tabs
            tabs={tabs}
            value={mode}
            onChange={(id) => switchMode(id as LoginMode)}
            aria-label="Способ входа"
            idPrefix="auth"
          />
        )}
        <TabPanel idPrefix="auth" id={mode} className="auth-fields">
          {(mode === "register" || mode === "guest") && (
            <TextField
              label="Ваше имя"
              value={name}
              onChange={setName}
              maxLength={32}
              autoComplete="nickname"
              required
              autoFocus
            />
          )}
          {(mode === "login" || mode === "register") && (
            <>
              <TextField
                label="Email"
                type="email"
                value={email}
                onChange={setEmail}
                autoComplete="email"
                required
              />
              <TextField
                label="Пароль"
                type="password"
                value={password}
                onChange={setPassword}
                autoComplete={
                  mode === "register" ? "new-password" : "current-password"
                }
                minLength={mode === "register" ? 8 : undefined}
                hint={mode === "register" ? "Не короче 8 символов" : undefined}
                required
              />
            </>
          )}
          {mode === "login" && (
            <button
              type="button"
              className="link-button auth-forgot"
              onClick={startForgot}
            >
              Забыли пароль?
            </button>
          )}
          {forgot && (
            <ForgotFields
              step={forgotStep}
              email={email}
              onEmail={setEmail}
              code={code}
              onCode={setCode}
              newPassword={newPassword}
              onNewPassword={setNewPassword}
              disabled={busy}
            />
          )}
          {info && <p className="auth-info">{info}</p>}
          {mode === "guest" && (
            <p className="hint">
              Без регистрации. Аккаунт можно завести позже, история и сообщества
              сохранятся.
            </p>
          )}
          {error && (
            <p className="error auth-error" role="alert">
              {error}
            </p>
          )}
        </TabPanel>
        <button
          type="submit"
          className="button button-primary auth-submit"
          disabled={locked}
        >
          {busy ? "Подождите…" : submitLabel(mode, forgotStep)}
        </button>
        {forgot ? (
          <div className="auth-links">
            {forgotStep === "code" && (
              <>
                <button
                  type="button"
                  className="link-button"
                  disabled={busy || countdown.secondsLeft > 0}
                  onClick={() => void sendCode(true)}
                >
                  {countdown.secondsLeft > 0
                    ? `Прислать код ещё раз через ${countdown.secondsLeft} с`
                    : "Прислать код ещё раз"}
                </button>
                <button
                  type="button"
                  className="link-button"
                  onClick={otherEmail}
                >
                  Другой email
                </button>
              </>
            )}
            <button type="button" className="link-button" onClick={backToLogin}>
              Назад ко входу
            </button>
          </div>
        ) : (
          <>
            <div className="auth-divider">
              <span>или</span>
            </div>
            <button
              type="button"
              className="button auth-steam"
              disabled={locked}
              onClick={() => void steam()}
            >
              {steamBusy ? "Ждём подтверждения в Steam…" : "Войти через Steam"}
            </button>
            {steamBusy && (
              <p className="hint">
                Откроется страница Steam в браузере. Войдите там, и приложение
                подхватит вход само.
              </p>
            )}
          </>
        )}
        {!isDesktop && (
          <AppStrip
            invite={invite}
            inviteChannel={inviteChannel}
            latest={latest}
          />
        )}
      </form>
    </main>
  );
}
