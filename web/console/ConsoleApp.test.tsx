import { cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeFetch, json } from "../core/api/fakeFetch";
import { recentEvents } from "../core/journal/journal";
import { ADMIN_TOKEN_KEY } from "./adminToken";
import { ConsoleApp } from "./ConsoleApp";
import { StaffClient } from "./StaffClient";
import { ApiClient } from "../core/api/apiClient";

const TOKEN = "staff-token-secret";

describe("the staff check at start", () => {
  beforeEach(() => localStorage.setItem(ADMIN_TOKEN_KEY, TOKEN));
  afterEach(() => {
    cleanup();
    vi.unstubAllGlobals();
    localStorage.clear();
  });

  it.each([
    [403, "Этот аккаунт не сотрудник pelk.", true],
    [401, null, false],
    [500, "Сервер не ответил.", true],
  ])(
    "an answer %d to /api/staff/me shows the sign-in form with the problem %j and forgets the token, ended at the service first: %s",
    async (status, problem, loggedOut) => {
      let formShownAtLogout: boolean | null = null;
      const { sent } = installFakeFetch((request) => {
        if (request.url.endsWith("/api/auth/logout"))
          formShownAtLogout = screen.queryByLabelText("Email") !== null;
        return json({ detail: "нет" }, status);
      });
      render(<ConsoleApp />);
      expect(await screen.findByLabelText("Email")).toBeInTheDocument();
      if (problem) expect(screen.getByRole("alert")).toHaveTextContent(problem);
      else expect(screen.queryByRole("alert")).toBeNull();
      expect(localStorage.getItem(ADMIN_TOKEN_KEY)).toBeNull();
      const logouts = sent.filter((r) => r.url.endsWith("/api/auth/logout"));
      expect(logouts.map((r) => [r.method, r.headers.Authorization])).toEqual(
        loggedOut ? [["POST", `Bearer ${TOKEN}`]] : [],
      );
      expect(formShownAtLogout).toBe(loggedOut ? false : null);
    },
  );

  it("a staff member gets the console and the token is sent only in the Authorization header", async () => {
    const { sent } = installFakeFetch((request) =>
      request.url.endsWith("/api/staff/me")
        ? json({
            user: { id: "u1", display_name: "Поддержка", handle: null },
            level: "старший",
          })
        : json(
            request.url.includes("/reports") ? { items: [], counts: {} } : [],
          ),
    );
    render(<ConsoleApp />);
    expect(await screen.findByText(/старший/)).toBeInTheDocument();
    await waitFor(() => expect(sent.length).toBeGreaterThanOrEqual(3));
    for (const request of sent) {
      expect(request.url).not.toContain(TOKEN);
      expect(request.headers.Authorization).toBe(`Bearer ${TOKEN}`);
    }
  });
});

describe("staff failures", () => {
  afterEach(() => vi.unstubAllGlobals());

  it("a refused staff call is journaled without the token", async () => {
    installFakeFetch(json({ detail: "Отчёт не найден" }, 404));
    const staff = new StaffClient(new ApiClient("", TOKEN), TOKEN);
    await expect(staff.report(99)).rejects.toThrow("Отчёт не найден");
    const journal = JSON.stringify(recentEvents());
    expect(journal).toContain("/api/staff/reports/99");
    expect(journal).not.toContain(TOKEN);
  });

  it.each([
    [
      json({ detail: "В архиве нет такого файла" }, 404),
      "В архиве нет такого файла",
    ],
    [json({ detail: ["поле"] }, 422), "Ошибка сервера 422"],
    [new Response("oops", { status: 502 }), "Ошибка сервера 502"],
  ])(
    "file() turns a failed answer into its detail or the status",
    async (answer, text) => {
      installFakeFetch(answer);
      const staff = new StaffClient(new ApiClient("", TOKEN), TOKEN);
      await expect(staff.file(1, "attachments/a.png")).rejects.toThrow(text);
    },
  );

  it("file() types the bytes by the name, never by the answer", async () => {
    installFakeFetch(
      new Response("<svg onload=alert(1)>", {
        headers: { "Content-Type": "image/svg+xml" },
      }),
    );
    const staff = new StaffClient(new ApiClient("", TOKEN), TOKEN);
    expect((await staff.file(1, "attachments/x.svg")).type).toBe(
      "application/octet-stream",
    );
    expect((await staff.file(1, "voice/r.zip", "mic.wav")).type).toBe(
      "audio/wav",
    );
  });
});
