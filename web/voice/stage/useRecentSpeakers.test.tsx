import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useRecentSpeakers } from "./useRecentSpeakers";

function Row({ speaking }: { speaking: string[] }) {
  const recent = useRecentSpeakers(["a", "b", "c"], speaking, true);
  return <p data-testid="row">{recent.join(",")}</p>;
}

const row = () => screen.getByTestId("row").textContent;
const later = (ms: number) => act(() => vi.advanceTimersByTime(ms));

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(0);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("the row of people speaking now", () => {
  it("lets each person go when their six seconds run out, and keeps no timer once nobody was heard lately", () => {
    const { rerender } = render(<Row speaking={["a"]} />);
    expect(row()).toBe("a");
    later(1000);
    rerender(<Row speaking={["b"]} />);
    expect(row()).toBe("b,a");
    later(4999);
    expect(row()).toBe("b,a");
    later(1);
    expect(row()).toBe("b");
    expect(vi.getTimerCount()).toBe(1);
    later(1000);
    expect(row()).toBe("");
    expect(vi.getTimerCount()).toBe(0);
  });
});
