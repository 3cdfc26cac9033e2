import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { Toasts } from "../../kit";
import type { StaffClient } from "../StaffClient";
import type { ReportReply, StaffReport } from "../staffTypes";
import { staffReport } from "../testing/staffFixtures";
import { AuthorClock } from "./AuthorClock";
import { ReportActions } from "./ReportActions";

afterEach(cleanup);

const TEMPLATES = [
  {
    id: 1,
    title: "Исправлено",
    body: "Исправили, обновитесь.",
    status: "fixed",
  },
  { id: 2, title: "Подробности", body: "Расскажите подробнее." },
];

function renderActions(report: StaffReport) {
  const reply = vi.fn(async (_id: number, sent: ReportReply) =>
    staffReport({ ...report, status: sent.status ?? report.status }),
  );
  const onChanged = vi.fn();
  const staff = { reply } as unknown as StaffClient;
  render(
    <>
      <ReportActions
        staff={staff}
        report={report}
        members={[]}
        templates={TEMPLATES}
        onChanged={onChanged}
      />
      <Toasts />
    </>,
  );
  return { reply, onChanged };
}

describe("replying to the author", () => {
  it("a template with a status sends that status and the edited resolution in one reply, then the form starts over", async () => {
    const { reply, onChanged } = renderActions(
      staffReport({ resolution: "смотрим" }),
    );
    fireEvent.click(screen.getByRole("button", { name: "Исправлено" }));
    const status = screen.getByLabelText("Статус вместе с ответом");
    expect(status).toHaveValue("fixed");
    fireEvent.change(screen.getByLabelText("Итог"), {
      target: { value: "исправлено в 0.22.2" },
    });
    fireEvent.click(screen.getByRole("button", { name: "Отправить" }));

    expect(await screen.findByText("Ответ ушёл автору")).toBeInTheDocument();
    expect(reply).toHaveBeenCalledWith(12, {
      body: "Исправили, обновитесь.",
      status: "fixed",
      resolution: "исправлено в 0.22.2",
    });
    expect(onChanged).toHaveBeenCalledTimes(1);
    expect(screen.getByLabelText("Ответ автору")).toHaveValue("");
    expect(status).toHaveValue("keep");
  });

  it("a template without a status and an untouched resolution send the text alone", async () => {
    const { reply } = renderActions(staffReport({ resolution: "смотрим" }));
    fireEvent.click(screen.getByRole("button", { name: "Подробности" }));
    fireEvent.click(screen.getByRole("button", { name: "Отправить" }));
    await screen.findByText("Ответ ушёл автору");
    expect(reply).toHaveBeenCalledWith(12, { body: "Расскажите подробнее." });
  });

  it.each([
    ["a guest", { author: { ...staffReport().author!, is_guest: true } }],
    ["a deleted account", { author: null, author_info: null }],
  ])("an author who is %s gets no reply form, only the reason", (_, change) => {
    renderActions(staffReport(change));
    expect(
      screen.getByText("Ответить некому: автор — гость или удалил аккаунт."),
    ).toBeInTheDocument();
    expect(screen.queryByLabelText("Ответ автору")).toBeNull();
    expect(screen.queryByRole("button", { name: "Отправить" })).toBeNull();
  });
});

describe("the author's clock", () => {
  const at = Date.parse("2026-06-01T12:00:00.000Z");
  const clock = (offsetMs: number) => new Date(at + offsetMs).toISOString();

  it.each([
    ["2 minutes ahead", 120_000, "часы спешат на 2 мин"],
    ["90 seconds behind", -90_000, "часы отстают на 1 мин 30 с"],
    ["59 seconds ahead", 59_000, null],
    ["59 seconds behind", -59_000, null],
  ])("a clock %s shows %j", (_, offset, flag) => {
    const { container } = render(
      <AuthorClock
        report={staffReport({
          summary: {
            timeZone: "Asia/Yekaterinburg",
            clientTime: clock(offset),
          },
        })}
      />,
    );
    expect(container).toHaveTextContent("01.06, 17:00");
    expect(container).toHaveTextContent("Asia/Yekaterinburg, UTC+5");
    if (flag) expect(container).toHaveTextContent(flag);
    else expect(container).not.toHaveTextContent(/часы/);
  });

  it.each([
    ["an unknown zone", { timeZone: "Nowhere/Never" }, "? Nowhere/Never"],
    ["no zone but a clock", { clientTime: clock(0) }, "пояс неизвестен"],
    [
      "a zone that is no text",
      { timeZone: 5, clientTime: "вчера" },
      "пояс неизвестен",
    ],
  ])("%s is shown without failing", (_, summary, text) => {
    const { container } = render(
      <AuthorClock report={staffReport({ summary })} />,
    );
    expect(container).toHaveTextContent(text);
  });

  it("a report telling neither zone nor clock shows no row", () => {
    const { container } = render(
      <AuthorClock report={staffReport({ summary: { os: "Linux" } })} />,
    );
    expect(container).toBeEmptyDOMElement();
  });
});
