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
import {
  eventTextChannels,
  eventVoiceChannels,
  type EditorContext,
} from "./editorContext";
import { channel, detail } from "../../core/realtime/testRecords";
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

  it("the same error on the next try shakes again; a new error does not", () => {
    open({ initial: draft({ invite: { all: false, roles: [], users: [] } }) });
    const create = screen.getByRole("button", { name: "Создать" });
    const error = () => screen.getByText("Нужно название");
    fireEvent.click(create);
    expect(error()).not.toHaveClass("is-again");
    fireEvent.click(create);
    const shaking = error();
    expect(shaking).toHaveClass("is-again");
    fireEvent.click(create);
    // A new element, so the shake plays again.
    expect(error()).toHaveClass("is-again");
    expect(error()).not.toBe(shaking);
  });

  it("«Число» brings back the last cap set before «Без лимита», else 10", () => {
    open({ initial: draft({ cap: 0 }) });
    fireEvent.click(screen.getByRole("button", { name: /^Ещё/ }));
    const seats = within(screen.getByRole("radiogroup", { name: "Мест" }));
    fireEvent.click(seats.getByRole("radio", { name: "Число" }));
    const field = () => screen.getByLabelText("Число мест");
    expect(field()).toHaveValue("10");
    fireEvent.change(field(), { target: { value: "7" } });
    fireEvent.blur(field());
    fireEvent.click(seats.getByRole("radio", { name: "Без лимита" }));
    expect(screen.queryByLabelText("Число мест")).toBeNull();
    fireEvent.click(seats.getByRole("radio", { name: "Число" }));
    expect(field()).toHaveValue("7");
  });
});

describe("editor channels", () => {
  it("offers only voice channels an event can meet in and text channels one may write in", () => {
    const d = detail({
      channels: [
        channel("Штаб", { command: true }),
        channel("Пати Веры", { temporary: true }),
        channel("Трибуна", { my_access: "view" }),
        channel("Общий"),
        channel("новости", { kind: "text", my_access: "view" }),
        channel("объявления", { kind: "text", my_access: "listen" }),
        channel("общий-чат", { kind: "text" }),
      ],
    });
    expect(eventVoiceChannels(d).map((c) => c.name)).toEqual(["Общий"]);
    expect(eventTextChannels(d).map((c) => c.name)).toEqual(["общий-чат"]);
    // The default channel of a new event is the first of those, not the command channel.
    const made = newEventDraft(
      "other",
      eventVoiceChannels(d).map((c) => c.id),
      new Date(),
      null,
    );
    expect(made.channel_id).toBe("Общий");
  });
});
