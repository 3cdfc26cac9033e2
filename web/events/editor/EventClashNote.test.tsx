import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import type { Channel } from "../../core/records/communities";
import type { Event } from "../../core/records/events";
import { eventRecord } from "../testing/eventRecord";
import { pinTimeZone } from "../testing/pinTimeZone";
import { newEventDraft } from "./draft";
import { EventClashNote } from "./EventClashNote";

pinTimeZone("Europe/Berlin");
afterEach(cleanup);

const AT = Date.parse("2025-06-10T18:00:00Z");
const at = (iso: string, fields: Partial<Event>) =>
  eventRecord({ starts_at: iso, duration_min: 60, ...fields });
const draft = {
  ...newEventDraft("mix", ["v1"], new Date(AT - 3_600_000), null),
  starts_at: new Date(AT).toISOString(),
  duration_min: 60,
};
const ctx = (mine: Event[], here: Event[]) => ({
  mine,
  here,
  communityId: "c1",
  communityName: (id: string) => (id === "c2" ? "Соседи" : ""),
  voiceChannels: [{ id: "v1", name: "Общий" } as Channel],
});
const note = (mine: Event[], here: Event[], editing: Event | null = null) =>
  render(
    <EventClashNote
      d={draft}
      at={AT}
      editing={editing}
      ctx={ctx(mine, here)}
    />,
  );

describe("EventClashNote", () => {
  it("says nothing when nothing meets at that time", () => {
    note([at("2025-06-10T19:00:00Z", { id: "after" })], []);
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("names the user's own clash, its community when another, and how many more", () => {
    note(
      [
        at("2025-06-10T17:30:00Z", {
          id: "a",
          name: "Тренировка",
          community_id: "c2",
        }),
        at("2025-06-10T18:30:00Z", { id: "b", name: "Матч" }),
      ],
      [],
    );
    expect(screen.getByRole("status")).toHaveTextContent(
      "У вас в это время «Тренировка», 19:30–20:30 в «Соседи» и ещё 1",
    );
  });

  it("names another event of the same channel, not one the user has already, nor a party", () => {
    const mine = at("2025-06-10T18:00:00Z", { id: "m", name: "Своё" });
    note(
      [mine],
      [
        mine,
        at("2025-06-10T18:15:00Z", {
          id: "p",
          name: "Пати",
          party: true,
          channel_id: null,
        }),
        at("2025-06-10T18:30:00Z", { id: "o", name: "Чужое" }),
        at("2025-06-10T18:30:00Z", {
          id: "x",
          name: "Не там",
          channel_id: "v2",
        }),
      ],
    );
    const lines = screen.getByRole("status").querySelectorAll("p");
    expect([...lines].map((p) => p.textContent)).toEqual([
      "У вас в это время «Своё», 20:00–21:00",
      "В «Общий» в это время «Чужое», 20:30–21:30",
    ]);
  });

  it("leaves out the series being edited", () => {
    const edited = at("2025-06-10T18:00:00Z", { id: "e", series_id: "s" });
    note(
      [at("2025-06-10T18:00:00Z", { id: "e2", series_id: "s" })],
      [],
      edited,
    );
    expect(screen.queryByRole("status")).toBeNull();
  });
});
