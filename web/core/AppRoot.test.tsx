import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { AppRoot } from "./AppRoot";

describe("AppRoot", () => {
  it("renders the product name", () => {
    render(<AppRoot />);
    expect(screen.getByRole("heading")).toHaveTextContent("pelk");
  });
});
