import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { user } from "../../core/realtime/testRecords";
import { ComplaintDialog } from "./ComplaintDialog";

afterEach(cleanup);

function open(blocked: boolean, onSubmit = vi.fn(async () => {})) {
  const onClose = vi.fn();
  render(
    <ComplaintDialog
      user={user("b", { display_name: "Борис" })}
      url="https://x.example/"
      blocked={blocked}
      onClose={onClose}
      onSubmit={onSubmit}
    />,
  );
  return { onSubmit, onClose };
}

const send = () =>
  userEvent.click(screen.getByRole("button", { name: "Отправить жалобу" }));

describe("ComplaintDialog", () => {
  it.each([
    [false, true],
    [true, false],
  ])("already blocked %s: block box shown %s", async (blocked, boxShown) => {
    const { onSubmit, onClose } = open(blocked);
    expect(screen.queryAllByRole("checkbox")).toHaveLength(boxShown ? 1 : 0);
    await userEvent.click(screen.getByLabelText("Спам или реклама"));
    await userEvent.type(
      screen.getByLabelText("Подробности, если хотите"),
      "  реклама казино  ",
    );
    await send();
    expect(onSubmit).toHaveBeenCalledWith({
      reason: "spam",
      comment: "реклама казино",
      url: "https://x.example/",
      block: !blocked,
    });
    expect(onClose).toHaveBeenCalled();
  });

  it("keeps the reason and the comment when sending fails, and can send again", async () => {
    const onSubmit = vi.fn(async () => {
      throw new Error("нет связи");
    });
    const { onClose } = open(false, onSubmit);
    await userEvent.click(screen.getByLabelText("Оскорбления или угрозы"));
    await userEvent.type(
      screen.getByLabelText("Подробности, если хотите"),
      "грубил",
    );
    await send();
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByLabelText("Оскорбления или угрозы")).toBeChecked();
    expect(screen.getByLabelText("Подробности, если хотите")).toHaveValue(
      "грубил",
    );
    expect(
      screen.getByRole("button", { name: "Отправить жалобу" }),
    ).toBeEnabled();
  });

  it("the comment holds 1000 characters as people count them, emoji included", () => {
    open(false);
    const comment = screen.getByLabelText("Подробности, если хотите");
    fireEvent.change(comment, { target: { value: "🙂".repeat(1001) } });
    expect(comment).toHaveValue("🙂".repeat(1000));
  });
});
