import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import { ApiError } from "../../core/api/apiError";
import type { Me } from "../../core/records/users";
import { forgetCodeSent } from "./emailCodeMemory";
import { useEmailVerification } from "./useEmailVerification";

const me = { email: "anna@mail.example", email_verified: false } as Me;

function flow(api: Partial<ApiClient>) {
  return renderHook(() =>
    useEmailVerification(api as ApiClient, me, vi.fn(), vi.fn()),
  );
}

afterEach(() => {
  forgetCodeSent(me.email!);
  vi.useRealTimers();
});

describe("e-mail verification flow", () => {
  it("a 429 to «Отправить код» still leads to the code step with a 60 s countdown", async () => {
    const sendEmailCode = vi
      .fn()
      .mockRejectedValue(
        new ApiError(
          "Код уже отправлен, новый можно запросить через минуту",
          429,
        ),
      );
    const { result } = flow({ sendEmailCode });
    expect(result.current.step).toBe("check");
    await act(() => result.current.send());
    expect(result.current.step).toBe("code");
    expect(result.current.resendIn).toBe(60);
    expect(result.current.error).toBe(
      "Код уже отправлен, новый можно запросить через минуту",
    );
  });

  it("a five-character code shows the hint and sends nothing", async () => {
    const verifyEmail = vi.fn();
    const { result } = flow({ verifyEmail });
    await act(() => result.current.verify("12345"));
    expect(result.current.error).toBe("Код: 6 цифр из письма");
    expect(verifyEmail).not.toHaveBeenCalled();
  });

  it("reopened after a code was sent, it starts on the code step with the countdown still running", async () => {
    vi.useFakeTimers({ now: Date.parse("2026-03-10T12:00:00Z") });
    const sendEmailCode = vi.fn().mockResolvedValue(undefined);
    const first = flow({ sendEmailCode });
    await act(() => first.result.current.send());
    first.unmount();
    vi.setSystemTime(Date.parse("2026-03-10T12:00:20Z"));
    const again = flow({ sendEmailCode });
    expect(again.result.current.step).toBe("code");
    expect(again.result.current.resendIn).toBe(40);
    act(() => vi.advanceTimersByTime(1000));
    expect(again.result.current.resendIn).toBe(39);
  });
});
