import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { AuthCodeInput } from "./AuthCodeInput";

function Harness({ onComplete }: { onComplete: (code: string) => void }) {
  const [value, setValue] = useState("");
  return (
    <AuthCodeInput value={value} onChange={setValue} onComplete={onComplete} />
  );
}

describe("AuthCodeInput", () => {
  it("keeps the first six digits and completes once per new code", () => {
    const complete = vi.fn();
    render(<Harness onComplete={complete} />);
    const input = screen.getByRole("textbox", { name: "Код из письма" });
    const type = (text: string) =>
      fireEvent.change(input, { target: { value: text } });

    type("1a2b3");
    expect(input).toHaveValue("123");
    expect(complete).not.toHaveBeenCalled();
    type("Ваш код: 123-456-789");
    expect(input).toHaveValue("123456");
    // The same six digits again (another stray letter) do not complete twice.
    type("123456x");
    type("12345");
    type("123457");
    expect(complete.mock.calls).toEqual([["123456"], ["123457"]]);
    expect(input).toHaveAttribute("autocomplete", "one-time-code");
    expect(input).toHaveAttribute("inputmode", "numeric");
  });
});
