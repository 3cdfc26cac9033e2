import {
  cleanup,
  fireEvent,
  render,
  screen,
  waitFor,
} from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import type { Me } from "../../core/records/users";
import { StatusSection } from "./StatusSection";

const me = {
  id: "u1",
  display_name: "Анна",
  status: "online",
  status_since: null,
  activity: null,
  auto_away: true,
} as Me;

function section(who: Me) {
  const setPresence = vi.fn(async () => who);
  render(
    <StatusSection
      api={{ setPresence } as unknown as ApiClient}
      me={who}
      onMe={vi.fn()}
    />,
  );
  return setPresence;
}

afterEach(cleanup);

describe("status section of the profile tab", () => {
  it.each([
    [
      "a status",
      () => screen.getByRole("radio", { name: "Не беспокоить" }),
      { status: "dnd" },
    ],
    [
      "automatic away",
      () => screen.getByRole("switch", { name: /Ставить «Не на месте»/ }),
      { auto_away: false },
    ],
  ])(
    "%s goes to the service through the presence writer",
    async (_, control, patch) => {
      const setPresence = section(me);
      fireEvent.click(control());
      await waitFor(() => expect(setPresence).toHaveBeenCalledWith(patch));
    },
  );

  it("without a custom status it offers to add one", () => {
    section(me);
    expect(
      screen.getByRole("button", {
        name: /^Свой статус.*Значок и текст, видны всем рядом с именем.*Добавить$/,
      }),
    ).toBeTruthy();
    expect(
      screen.queryByRole("button", { name: "Убрать свой статус" }),
    ).toBeNull();
  });

  it("with a custom status it shows it, opens the editor, and clears it", async () => {
    const setPresence = section({
      ...me,
      activity: { text: "На тренировке", icon: null, until: null },
    });
    fireEvent.click(
      screen.getByRole("button", {
        name: /^На тренировке.*не убирается сам.*Изменить$/,
      }),
    );
    expect(screen.getByRole("dialog")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Убрать свой статус" }));
    await waitFor(() =>
      expect(setPresence).toHaveBeenCalledWith({ activity: null }),
    );
  });
});
