import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { staffReport } from "../testing/staffFixtures";
import type { ReportEvent } from "../staffTypes";
import { historyEntries } from "./historyEntries";
import { ReportFacts } from "./ReportFacts";

afterEach(cleanup);

const members = [
  {
    user: {
      id: "u-boris",
      display_name: "Борис",
      handle: "boris",
      avatar_url: null,
      pelkin: null,
      is_guest: false,
    },
    level: "дежурный",
  },
];

const event = (
  kind: string,
  data: Record<string, unknown>,
  at = "2026-06-01T12:00:00.000Z",
): ReportEvent => ({
  kind,
  data,
  actor: { display_name: "Поддержка" },
  created_at: at,
});

describe("report history", () => {
  it.each([
    [
      event("status", { old: "new", new: "fixed" }),
      "статус: Новый → Исправлено",
    ],
    [
      event("status", { old: "triage", new: "odd", via: "cli" }),
      "статус: Разбираем → odd (команда на сервере)",
    ],
    [
      event("status", { old: "constructor", new: "new" }),
      "статус: constructor → Новый",
    ],
    [event("assign", { assignee_id: "u-boris" }), "исполнитель: Борис"],
    [event("assign", { assignee_id: null }), "исполнитель: никто"],
    [event("resolution", { text: "в 0.22.2" }), "итог: «в 0.22.2»"],
    [
      event("reply", { body: "<b>Спасибо</b>" }),
      "ответил автору: «<b>Спасибо</b>»",
    ],
    [event("duplicate", { main_id: 3 }), "дубль #3"],
    [event("reopened", {}), "reopened"],
  ])("an event reads as its words: %#", (e, text) => {
    expect(historyEntries(staffReport({ events: [e] }), members)[0].text).toBe(
      text,
    );
  });

  it("events and notes go oldest first; the service itself and a deleted note author have stand-in names", () => {
    const entries = historyEntries(
      staffReport({
        events: [
          { ...event("reply", { body: "b" }, "2026-06-01T12:05:00.000Z") },
          { ...event("status", { old: "new", new: "triage" }), actor: null },
        ],
        note_list: [
          { author: null, body: "n", created_at: "2026-06-01T12:01:00.000Z" },
        ],
      }),
      members,
    );
    expect(entries.map((e) => [e.who, e.note])).toEqual([
      ["сервер", false],
      ["— · заметка", true],
      ["Поддержка", false],
    ]);
  });
});

describe("report facts", () => {
  const flags = staffReport().flags;

  it("only the in-voice flag shows no signs row", () => {
    render(
      <ReportFacts
        report={staffReport({ flags: { ...flags, in_voice: true } })}
        onOpen={() => undefined}
      />,
    );
    expect(screen.queryByText("Признаки")).toBeNull();
  });

  it("signs are listed with being in voice beside them", () => {
    render(
      <ReportFacts
        report={staffReport({
          flags: {
            ...flags,
            ui_hang: true,
            retro_audio_sec: 30,
            in_voice: true,
          },
        })}
        onOpen={() => undefined}
      />,
    );
    const row = screen.getByText("Признаки").parentElement!;
    expect(row).toHaveTextContent(
      "окно зависалозвук задним числом · 30 сбыл в голосе",
    );
  });

  it("a deleted author and an unknown happened value are shown as they are", () => {
    render(
      <ReportFacts
        report={staffReport({
          author: null,
          author_info: null,
          happened: "constructor",
        })}
        onOpen={() => undefined}
      />,
    );
    expect(screen.getByText("аккаунт удалён")).toBeInTheDocument();
    expect(screen.getByText("Отправлен").parentElement).toHaveTextContent(
      "случилось constructor",
    );
  });
});
