import {
  cleanup,
  fireEvent,
  render,
  screen,
  waitFor,
} from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import { ApiError } from "../../core/api/apiError";
import type { Badge, Me } from "../../core/records/users";
import { currentToasts, setToasts } from "../../kit/toasts/toastStore";
import { FeaturedBadgePicker } from "./FeaturedBadgePicker";

const captain: Badge = {
  id: "b1",
  name: "Капитан",
  description: "Ведёт основу",
  color: "amber",
  icon: "crown",
  community_id: "c1",
  community_name: "Клуб",
};
const veteran: Badge = {
  id: "b2",
  name: "Ветеран",
  description: "",
  color: "blue",
  icon: "star",
  community_id: null,
};
const me = { id: "u1", badge: captain } as Me;

function picker(api: Partial<ApiClient>) {
  const onMe = vi.fn();
  const view = render(
    <FeaturedBadgePicker api={api as ApiClient} me={me} onMe={onMe} />,
  );
  return { onMe, view };
}

const radio = (name: string | RegExp) => screen.getByRole("radio", { name });

beforeEach(() => setToasts([]));
afterEach(cleanup);

describe("featured badge picker", () => {
  it("shows nothing without badges, also when the list fails to load", async () => {
    for (const myBadges of [
      vi.fn().mockResolvedValue([]),
      vi.fn().mockRejectedValue(new ApiError("Нет связи", 0)),
    ]) {
      const { view } = picker({ myBadges, me: vi.fn().mockResolvedValue(me) });
      await waitFor(() => expect(myBadges).toHaveBeenCalled());
      expect(view.container.innerHTML).toBe("");
      cleanup();
    }
  });

  it("lists the badges with where they count, the featured one chosen, and a way to feature none", async () => {
    picker({
      myBadges: vi.fn().mockResolvedValue([captain, veteran]),
      me: vi.fn().mockResolvedValue(me),
    });
    await waitFor(() => expect(radio(/Капитан/)).toBeChecked());
    expect(
      screen.getByRole("group", { name: "Бейдж рядом с ником" }),
    ).toBeTruthy();
    expect(radio(/Капитан/).closest("label")?.textContent).toContain(
      "Бейдж сообщества «Клуб» видно только там",
    );
    expect(radio(/Ветеран/).closest("label")?.textContent).not.toContain(
      "видно только там",
    );
    expect(radio("Без бейджа")).not.toBeChecked();
  });

  it("takes the featured badge from the account read again when it opens", async () => {
    const fresh = { ...me, badge: null };
    const { onMe } = picker({
      myBadges: vi.fn().mockResolvedValue([captain]),
      me: vi.fn().mockResolvedValue(fresh),
    });
    await waitFor(() => expect(radio("Без бейджа")).toBeChecked());
    expect(onMe).toHaveBeenCalledWith(fresh);
  });

  it("offers no choice before the account was read again, so a stale answer cannot undo one", async () => {
    let settle: (value: Me) => void = () => undefined;
    const myBadges = vi.fn().mockResolvedValue([captain]);
    const { view } = picker({
      myBadges,
      me: vi.fn(() => new Promise<Me>((resolve) => (settle = resolve))),
    });
    await waitFor(() => expect(myBadges).toHaveBeenCalled());
    await Promise.resolve();
    expect(view.container.innerHTML).toBe("");
    settle(me);
    await waitFor(() => expect(radio(/Капитан/)).toBeChecked());
  });

  it("a choice shows at once and the answer goes to the account", async () => {
    const answer = { ...me, badge: veteran };
    let settle: (value: Me) => void = () => undefined;
    const featureBadge = vi.fn(
      () => new Promise<Me>((resolve) => (settle = resolve)),
    );
    const { onMe } = picker({
      myBadges: vi.fn().mockResolvedValue([captain, veteran]),
      me: vi.fn().mockResolvedValue(me),
      featureBadge,
    });
    await waitFor(() => expect(radio(/Капитан/)).toBeChecked());
    fireEvent.click(radio(/Ветеран/));
    expect(radio(/Ветеран/)).toBeChecked();
    expect(featureBadge).toHaveBeenCalledWith("b2");
    settle(answer);
    await waitFor(() => expect(onMe).toHaveBeenLastCalledWith(answer));
  });

  it("a choice made offline snaps back to the previous one with the error toasted", async () => {
    picker({
      myBadges: vi.fn().mockResolvedValue([captain, veteran]),
      me: vi.fn().mockResolvedValue(me),
      featureBadge: vi
        .fn()
        .mockRejectedValue(new ApiError("Не удалось связаться с сервером", 0)),
    });
    await waitFor(() => expect(radio(/Капитан/)).toBeChecked());
    fireEvent.click(radio("Без бейджа"));
    await waitFor(() => expect(radio(/Капитан/)).toBeChecked());
    expect(currentToasts().map((t) => t.text)).toEqual([
      "Не удалось связаться с сервером",
    ]);
  });
});
