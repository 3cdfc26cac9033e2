import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import { ApiError } from "../../core/api/apiError";
import type { Badge } from "../../core/records/users";
import { BadgesDialog } from "./BadgesDialog";

afterEach(cleanup);

const made = (over: Partial<Badge>): Badge => ({
  id: "b1",
  name: "Снайпер",
  description: "",
  icon: "star",
  color: "violet",
  community_id: "c1",
  holders: [],
  ...over,
});

function Host({ api, start }: { api: Partial<ApiClient>; start: Badge[] }) {
  const [badges, setBadges] = useState(start);
  return (
    <BadgesDialog
      api={api as ApiClient}
      communityId="c1"
      badges={badges}
      onChange={setBadges}
      onClose={() => {}}
    />
  );
}

describe("the badges dialog", () => {
  it("makes a badge from the trimmed fields and lists it", async () => {
    const createBadge = vi.fn((_: string, body: Partial<Badge>) =>
      Promise.resolve(made({ ...body, id: "new" })),
    );
    render(<Host api={{ createBadge }} start={[]} />);
    expect(screen.getByText(/Пока ни одного/)).toBeTruthy();
    const create = screen.getByRole("button", { name: "Создать бейдж" });
    expect(create).toBeDisabled();
    fireEvent.change(screen.getByLabelText("Название"), {
      target: { value: "  Капитан " },
    });
    fireEvent.click(screen.getByRole("radio", { name: "Красный" }));
    fireEvent.click(create);
    await screen.findByText("Капитан");
    expect(createBadge).toHaveBeenCalledWith("c1", {
      name: "Капитан",
      description: "",
      icon: "star",
      color: "red",
    });
    expect(screen.getByText("Без описания · ещё ни у кого")).toBeTruthy();
    expect(screen.getByLabelText<HTMLInputElement>("Название").value).toBe("");
  });

  it.each([
    [1, "Без описания · у 1 человека"],
    [5, "Без описания · у 5 человек"],
  ])("counts %i holders", (n, text) => {
    render(
      <Host
        api={{}}
        start={[made({ holders: Array.from({ length: n }, String) })]}
      />,
    );
    expect(screen.getByText(text)).toBeTruthy();
  });

  it("deletes after asking, and keeps the badge when the service refuses", async () => {
    const deleteBadge = vi
      .fn()
      .mockRejectedValueOnce(new ApiError("Недостаточно прав", 403))
      .mockResolvedValueOnce(undefined);
    render(<Host api={{ deleteBadge }} start={[made({})]} />);
    const ask = () => {
      fireEvent.click(
        screen.getByRole("button", { name: "Удалить бейдж «Снайпер»" }),
      );
      fireEvent.click(screen.getByRole("button", { name: "Удалить" }));
    };
    ask();
    await vi.waitFor(() => expect(deleteBadge).toHaveBeenCalledTimes(1));
    expect(screen.getByText("Снайпер")).toBeTruthy();
    ask();
    await vi.waitFor(() => expect(screen.queryByText("Снайпер")).toBeNull());
  });
});
