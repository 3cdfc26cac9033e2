import { cleanup, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../core/api/apiClient";
import { PERMISSION_BITS } from "../core/permissions";
import {
  community,
  detail as detailRecord,
  role,
} from "../core/realtime/testRecords";
import type { Me } from "../core/records/users";
import { MembersPanel } from "./MembersPanel";
import { onlineMember } from "./onlineMember";

afterEach(cleanup);

const online = onlineMember;

function setup(over: { complete?: boolean } = {}) {
  const detail = detailRecord({
    community: community("c1", { owner_id: "owner" }),
    member_count: 40,
    members_complete: over.complete ?? false,
    roles: [
      role("mod", {
        name: "Модератор",
        hoist: true,
        position: 5,
        permissions: PERMISSION_BITS.kick_members,
      }),
      role("members", { name: "Участник", system: "member" }),
    ],
    members: [
      online("owner", "Хозяин", { role: "owner" }),
      online("me", "Я", { roles: ["members", "mod"] }),
      online("p", "Петя", { roles: ["members"] }),
    ],
  });
  const api = {
    removeMember: vi.fn(() => Promise.reject(new Error("нет"))),
  } as unknown as ApiClient;
  const ws = { detail, reportError: vi.fn() };
  const onHide = vi.fn();
  const me = { id: "me", display_name: "Я", status: "online" } as Me;
  render(
    <MembersPanel
      api={api}
      detail={ws.detail}
      reportError={ws.reportError}
      me={me}
      onHide={onHide}
    />,
  );
  return { api, ws, onHide };
}

describe("MembersPanel", () => {
  it("counts by the service until the list is complete, then by the list", () => {
    setup();
    expect(screen.getByRole("heading", { level: 2 })).toHaveTextContent(
      "Участники 40",
    );
    cleanup();
    setup({ complete: true });
    expect(screen.getByRole("heading", { level: 2 })).toHaveTextContent(
      "Участники 3",
    );
  });

  it("offers actions only on those below; removal asks first and reports a failure", async () => {
    const { api, ws } = setup();
    const panel = screen.getByRole("complementary", { name: "Участники" });
    const menus = within(panel).getAllByRole("button", { name: /^Действия:/ });
    expect(menus.map((b) => b.getAttribute("aria-label"))).toEqual([
      "Действия: Петя",
    ]);
    await userEvent.pointer({
      keys: "[MouseRight]",
      target: screen.getByText("Петя"),
    });
    await userEvent.click(
      screen.getByRole("menuitem", { name: "Убрать из сообщества" }),
    );
    expect(api.removeMember).not.toHaveBeenCalled();
    const confirm = screen.getByRole("dialog", {
      name: "Убрать из сообщества?",
    });
    expect(confirm).toHaveTextContent(
      "Петя пропадёт из участников сообщества. Вернуться сможет только по приглашению.",
    );
    await userEvent.click(
      within(confirm).getByRole("button", { name: "Убрать" }),
    );
    expect(api.removeMember).toHaveBeenCalledWith("c1", "p");
    await vi.waitFor(() => expect(ws.reportError).toHaveBeenCalled());
  });

  it("the collapse button hides the panel", async () => {
    const { onHide } = setup();
    await userEvent.click(
      screen.getByRole("button", { name: "Свернуть список участников" }),
    );
    expect(onHide).toHaveBeenCalled();
  });
});
