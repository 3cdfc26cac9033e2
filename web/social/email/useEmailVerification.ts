import { useEffect, useState, type FormEvent } from "react";
import { toast } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { ApiError } from "../../core/api/apiError";
import type { Me } from "../../core/records/users";
import {
  codeSentAt,
  EMAIL_CODE_LENGTH,
  forgetCodeSent,
  rememberCodeSent,
  resendSeconds,
} from "./emailCodeMemory";

export type VerifyStep = "check" | "fix" | "code";

const failure = (error: unknown, fallback: string) =>
  error instanceof ApiError ? error.message : fallback;

/** The three steps of confirming the address: check it, fix it, type the mailed code. */
export function useEmailVerification(
  api: ApiClient,
  me: Me,
  onMe: (me: Me) => void,
  onClose: () => void,
) {
  const email = me.email ?? "";
  const [step, setStep] = useState<VerifyStep>(() =>
    codeSentAt(email) === null ? "check" : "code",
  );
  const [code, setCode] = useState("");
  const [newEmail, setNewEmail] = useState("");
  const [password, setPassword] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [now, setNow] = useState(Date.now);
  const resendIn = resendSeconds(email, now);

  useEffect(() => {
    if (resendIn === 0) return;
    const timer = window.setInterval(() => setNow(Date.now()), 1000);
    return () => window.clearInterval(timer);
  }, [resendIn]);

  const go = (next: VerifyStep) => {
    setError(null);
    if (next === "fix") {
      setNewEmail(email);
      setPassword("");
    }
    setStep(next);
  };

  const attempt = async (action: () => Promise<void>) => {
    setBusy(true);
    setError(null);
    try {
      await action();
    } finally {
      setBusy(false);
    }
  };

  const send = () =>
    attempt(async () => {
      try {
        await api.sendEmailCode();
        rememberCodeSent(email, Date.now());
        setCode("");
        setStep("code");
      } catch (error) {
        setError(failure(error, "Не получилось отправить код"));
        // Too many tries means a code went out recently: its step is where to be.
        if (error instanceof ApiError && error.status === 429) {
          if (codeSentAt(email) === null) rememberCodeSent(email, Date.now());
          setStep("code");
        }
      }
      setNow(Date.now());
    });

  const verify = (typed = code) => {
    if (typed.length !== EMAIL_CODE_LENGTH) {
      setError("Код: 6 цифр из письма");
      return Promise.resolve();
    }
    return attempt(async () => {
      try {
        const next = await api.verifyEmail(typed);
        forgetCodeSent(email);
        toast("Почта подтверждена", { kind: "success" });
        onClose();
        onMe(next);
      } catch (error) {
        setError(failure(error, "Не получилось"));
      }
    });
  };

  const saveAddress = () =>
    attempt(async () => {
      try {
        onMe(await api.changeEmail(newEmail.trim(), password));
        setStep("check");
      } catch (error) {
        setError(failure(error, "Не получилось"));
      } finally {
        // The password is used once and not kept.
        setPassword("");
      }
    });

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    if (step === "check") void send();
    else if (step === "fix") void saveAddress();
    else void verify();
  };

  return {
    email,
    step,
    go,
    code,
    setCode,
    newEmail,
    setNewEmail,
    password,
    setPassword,
    busy,
    error,
    resendIn,
    send,
    verify,
    submit,
  };
}
