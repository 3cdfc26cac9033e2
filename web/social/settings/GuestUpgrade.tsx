import { useState } from "react";
import { toast } from "../../kit";
import type { Me } from "../../core/records/users";
import { EmailLinkFields } from "./EmailSection";
import { FeaturedBadgePicker } from "./FeaturedBadgePicker";
import { GuestAvatar } from "./GuestAvatar";
import { capText } from "../../chat/codePoints";
import { cleanName, MAX_NAME } from "./profileForm";
import type { ProfileTabProps } from "./profileTabProps";
import { SteamAccount } from "./SteamAccount";
import { failureText } from "./useSaveAction";

/** A guest's account tab: a name, and a way to keep the account beyond this device. */
export function GuestUpgrade({ api, me, onMe }: ProfileTabProps) {
  const [name, setName] = useState(me.display_name);
  const [result, setResult] = useState<{ ok: boolean; text: string } | null>(
    null,
  );
  // This tab tells how things went in place rather than in toasts.
  const [busy, setBusy] = useState(false);
  const run = async (action: () => Promise<Me>, successText: string) => {
    setBusy(true);
    try {
      const next = await action();
      onMe(next);
      setResult({ ok: true, text: successText });
      // A linked email or Steam makes the account a full one, whose profile tab replaces
      // this one at once: the success is said where it stays in view.
      if (!next.is_guest) toast(successText, { kind: "success" });
      return true;
    } catch (error) {
      setResult({ ok: false, text: failureText(error) });
      return false;
    } finally {
      setBusy(false);
    }
  };
  const cleaned = cleanName(name);
  return (
    <div className="settings-stack">
      <GuestAvatar
        api={api}
        me={me}
        busy={busy}
        run={run}
        onProblem={(text) => setResult({ ok: false, text })}
      />
      <form
        className="settings-section"
        onSubmit={(event) => {
          event.preventDefault();
          void run(
            () => api.updateProfile({ display_name: cleaned }),
            "Имя сохранено",
          );
        }}
      >
        <label className="field">
          <span className="field-label">Имя</span>
          <input
            className="input"
            required
            value={name}
            onChange={(event) =>
              setName(capText(name, event.target.value, MAX_NAME))
            }
          />
        </label>
        <button
          type="submit"
          className="button"
          disabled={busy || cleaned === "" || cleaned === me.display_name}
        >
          Сохранить имя
        </button>
      </form>
      <section className="settings-section" aria-label="Вход">
        <h4>Вход</h4>
        <p className="settings-hint">
          Сейчас вы гость. Привяжите email или Steam: сообщества останутся, а
          войти можно будет с любого устройства.
        </p>
        {me.email ? (
          <p>Email: {me.email}</p>
        ) : (
          <EmailLinkFields
            label="Привязать email"
            emailLabel="Email"
            submitLabel="Привязать email"
            busy={busy}
            onLink={(email, password) =>
              void run(() => api.linkEmail(email, password), "Email привязан")
            }
          />
        )}
      </section>
      <SteamAccount
        api={api}
        me={me}
        onMe={onMe}
        busy={busy}
        run={run}
        onFailure={(text) => setResult({ ok: false, text })}
      />
      <FeaturedBadgePicker api={api} me={me} onMe={onMe} />
      {result &&
        (result.ok ? (
          <p role="status">{result.text}</p>
        ) : (
          <p className="error" role="alert">
            {result.text}
          </p>
        ))}
    </div>
  );
}
