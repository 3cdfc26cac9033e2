import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import { PERMISSION_BITS } from "../../core/permissions";
import {
  community,
  detail as detailRecord,
  member,
  role,
} from "../../core/realtime/testRecords";
import type { Member, Role } from "../../core/records/communities";
import { RolesDialog } from "./RolesDialog";

afterEach(cleanup);

const MANAGER = PERMISSION_BITS.manage_roles | PERMISSION_BITS.move_members;
const baseRoles = [
  role("lead", { name: "Ведущий", position: 3, permissions: MANAGER }),
  role("mod", { name: "Модератор", position: 2 }),
  role("core", { name: "Основа", position: 1 }),
  role("member", { system: "member" }),
];

function fakeApi() {
  return {
    createRole: vi.fn(async () => role("new")),
    editRole: vi.fn(async () => {}),
    orderRoles: vi.fn(async () => {}),
  } as unknown as ApiClient & Record<string, ReturnType<typeof vi.fn>>;
}

function open(me: Member, roles: Role[] = baseRoles) {
  const api = fakeApi();
  const detail = detailRecord({
    community: community("c1", { owner_id: "owner" }),
    roles,
    members: [me],
  });
  render(<RolesDialog api={api} detail={detail} me={me} onClose={() => {}} />);
  const locked = () =>
    screen
      .getAllByRole("listitem")
      .filter((row) => row.querySelector(".roles-row-lock"))
      .map((row) => row.textContent);
  return { api, locked };
}

describe("RolesDialog", () => {
  it("locks every role for someone without the right, and every one at or above a manager's rank", () => {
    const plain = open(member("u1", { roles: ["mod"] }));
    expect(plain.locked()).toEqual([
      "Ведущий",
      "Модератор1",
      "Основа",
      "Участник",
    ]);
    expect(screen.queryByRole("button", { name: "Новая роль" })).toBeNull();
    cleanup();

    const lead = open(member("u2", { roles: ["lead"] }));
    expect(lead.locked()).toEqual(["Ведущий1"]);
  });

  it("creates a preset without the rights its creator lacks", async () => {
    const { api } = open(member("u2", { roles: ["lead"] }));
    fireEvent.click(screen.getByRole("button", { name: "Новая роль" }));
    fireEvent.click(await screen.findByRole("menuitem", { name: "Капитан" }));
    expect(api.createRole).toHaveBeenCalledWith("c1", {
      name: "Капитан",
      color: "teal",
      permissions: PERMISSION_BITS.move_members,
      hoist: true,
    });
  });

  it("offers no new role once 25 of their own exist", () => {
    const many = Array.from({ length: 25 }, (_, i) =>
      role(`r${i}`, { position: 1 }),
    );
    open(member("owner", { role: "owner" }), [...many, baseRoles[3]!]);
    expect(screen.queryByRole("button", { name: "Новая роль" })).toBeNull();
  });

  it("moves the selected role with «Ниже» and sends nothing at the bottom", () => {
    const { api } = open(member("u2", { roles: ["lead"] }));
    // The first role below the manager's rank is selected at first.
    fireEvent.click(screen.getByRole("button", { name: "Ниже" }));
    expect(api.orderRoles).toHaveBeenCalledWith("c1", ["core", "mod"]);
    fireEvent.click(screen.getByRole("button", { name: /Основа/ }));
    fireEvent.click(screen.getByRole("button", { name: "Ниже" }));
    expect(api.orderRoles).toHaveBeenCalledTimes(1);
  });
});
