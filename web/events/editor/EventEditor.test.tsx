import {
  cleanup,
  fireEvent,
  render,
  screen,
  within,
} from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { EventDraft } from "../../core/records/events";
import { eventRecord } from "../testing/eventRecord";
import { newEventDraft } from "./draft";
import type { EditorContext } from "./editorContext";
import { EventEditor } from "./EventEditor";

afterEach(cleanup);

const ctx: EditorContext = {
  meId: "me",
  voiceChannels: [],
  textChannels: [],
  roles: [],
  members: [],
  communityId: "c1",
  mine: [],
  here: [],
  communityName: () => "",
  invitedCount: (invite) => (invite.all ? 10 : 0),
  reach: async () => 0,
};

const draft = (over: Partial<EventDraft> = {}) => ({
  ...newEventDraft("other", ["v1"], new Date(), null),
  ...over,
});

const open = (props: Partial<Parameters<typeof EventEditor>[0]> = {}) => {
  const onSave = vi.fn(async () => {});
  render(
    <EventEditor
      ctx={ctx}
      initial={draft()}
      editing={null}
      onSave={onSave}
      onClose={() => {}}
      {...props}
    />,
  );
  return onSave;
};

describe("EventEditor", () => {
  it("shows errors only after a try and focuses the first failing field", () => {
    const onSave = open({
      initial: draft({ invite: { all: false, roles: [], users: [] } }),
    });
    expect(screen.queryByRole("alert")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Создать" }));
    expect(screen.getAllByRole("alert").map((a) => a.textContent)).toEqual([
      "Нужно название",
      "Никого не зовём",
    ]);
    expect(screen.getByLabelText("Название")).toHaveFocus();
    expect(onSave).not.toHaveBeenCalled();
  });

  it("those who could by the poll count as called", () => {
    const onSave = open({
      initial: draft({
        name: "Игра",
        invite: { all: false, roles: [], users: [] },
      }),
      fromPoll: 3,
    });
    fireEvent.click(screen.getByRole("button", { name: "Создать" }));
    expect(onSave).toHaveBeenCalledWith(
      expect.objectContaining({ name: "Игра" }),
      "one",
    );
  });

  it("a kind fills an empty or default name, never a typed one", () => {
    open();
    const name = screen.getByLabelText("Название");
    const pick = (kind: string) => {
      fireEvent.click(screen.getByRole("button", { name: /^Иконка: / }));
      const kinds = screen.getByRole("radiogroup", { name: "Вид" });
      fireEvent.click(within(kinds).getByRole("radio", { name: kind }));
      expect(screen.queryByRole("radiogroup", { name: "Вид" })).toBeNull();
    };
    pick("Матч");
    expect(name).toHaveValue("Матч");
    pick("Микс");
    expect(name).toHaveValue("Микс 5×5");
    expect(
      screen.getByRole("button", { name: "Иконка: Микс" }),
    ).toBeInTheDocument();
    fireEvent.change(name, { target: { value: "Финал" } });
    pick("Матч");
    expect(name).toHaveValue("Финал");
  });

  it("editing a repeating event asks how far; a single one saves at once", () => {
    const repeat = {
      weekdays: [1],
      every_weeks: 1 as const,
      until: null,
      tz_offset_min: 60,
    };
    const start = new Date(Date.now() + 86_400_000).toISOString();
    const onSave = open({
      initial: draft({ name: "Тренировка", starts_at: start, repeat }),
      editing: eventRecord({ starts_at: start, repeat }),
    });
    fireEvent.click(screen.getByRole("button", { name: "Сохранить" }));
    expect(onSave).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("radio", { name: "Это и следующие" }));
    fireEvent.click(screen.getByRole("button", { name: "Сохранить" }));
    expect(onSave).toHaveBeenCalledWith(
      expect.objectContaining({ repeat }),
      "following",
    );
  });
});
