import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { GatherDialog } from "./GatherDialog";

afterEach(cleanup);

function open(limit = 0) {
  const onSave = vi.fn(async () => {});
  render(
    <GatherDialog
      channelName="Общий"
      already={1}
      limit={limit}
      initialTotal={5}
      initialTitle=""
      onSave={onSave}
      onClose={() => {}}
    />,
  );
  return {
    onSave,
    field: screen.getByLabelText("Сколько всего нужно в канале"),
  };
}

describe("GatherDialog's number", () => {
  it("takes «12» typed key by key and sends it", async () => {
    const user = userEvent.setup();
    const { onSave, field } = open();
    await user.clear(field);
    expect(field).toHaveValue("");
    await user.type(field, "12");
    expect(field).toHaveValue("12");
    expect(screen.getByText(/нужно ещё 11\./)).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Объявить" }));
    expect(onSave).toHaveBeenCalledWith(12, "");
  });

  it.each([
    ["1", "2"],
    ["abc", "2"],
    ["99", "50"],
  ])("«%s» typed becomes %s once the field is left", async (typed, kept) => {
    const user = userEvent.setup();
    const { field } = open();
    await user.clear(field);
    await user.type(field, typed);
    expect(field).toHaveValue(typed);
    await user.tab();
    expect(field).toHaveValue(kept);
  });

  it("a number past the channel's limit is sent as the limit", async () => {
    const user = userEvent.setup();
    const { onSave, field } = open(8);
    await user.clear(field);
    await user.type(field, "30");
    await user.click(screen.getByRole("button", { name: "Объявить" }));
    expect(onSave).toHaveBeenCalledWith(8, "");
    expect(field).toHaveValue("8");
  });
});
