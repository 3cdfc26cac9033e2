import {
  cleanup,
  fireEvent,
  render,
  renderHook,
  screen,
} from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { act } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Me } from "../records/users";
import { NoticeBar, type Notice } from "./NoticeBar";
import { NOTICE_LATER_KEY } from "./noticeLater";
import { useAutoHandleNotice } from "./useAutoHandleNotice";

afterEach(cleanup);

const notice = (id: string): Notice => ({
  id,
  body: `текст ${id}`,
  actions: null,
});
const shown = () =>
  screen.getByRole("region", { name: "Уведомления" }).textContent;

describe("NoticeBar", () => {
  it("shows nothing for none, and a single notice without pager or carousel", () => {
    const { container, rerender } = render(<NoticeBar notices={[]} />);
    expect(container).toBeEmptyDOMElement();
    rerender(<NoticeBar notices={[notice("a")]} />);
    const bar = screen.getByRole("region", { name: "Уведомления" });
    expect(bar).toHaveClass("banner", "banner-update", "notice-bar");
    expect(bar).not.toHaveAttribute("aria-roledescription");
    expect(screen.queryByRole("button")).toBeNull();
  });

  it("pages with wrap-around and names its place", async () => {
    render(<NoticeBar notices={[notice("a"), notice("b"), notice("c")]} />);
    expect(screen.getByRole("region", { name: "Уведомления" })).toHaveAttribute(
      "aria-roledescription",
      "карусель",
    );
    const user = userEvent.setup();
    await user.click(
      screen.getByRole("button", { name: "Предыдущее уведомление" }),
    );
    expect(shown()).toContain("текст c");
    expect(screen.getByLabelText("Уведомление 3 из 3")).toHaveTextContent(
      "3/3",
    );
    await user.click(
      screen.getByRole("button", { name: "Следующее уведомление" }),
    );
    expect(shown()).toContain("текст a");
  });

  it("removing the shown notice moves to the one now in its place, or the last", async () => {
    const { rerender } = render(
      <NoticeBar notices={[notice("a"), notice("b"), notice("c")]} />,
    );
    await userEvent
      .setup()
      .click(screen.getByRole("button", { name: "Следующее уведомление" }));
    rerender(<NoticeBar notices={[notice("a"), notice("c")]} />);
    expect(shown()).toContain("текст c");
    rerender(<NoticeBar notices={[notice("a")]} />);
    expect(shown()).toContain("текст a");
  });

  it.each([
    ["touch", -60, 5, "текст b"],
    ["pen", 60, 5, "текст c"],
    ["touch", -30, 0, "текст a"],
    ["touch", -50, 80, "текст a"],
    ["mouse", -200, 0, "текст a"],
  ])("a %s swipe of %i px across, %i down", (pointerType, dx, dy, expected) => {
    render(<NoticeBar notices={[notice("a"), notice("b"), notice("c")]} />);
    const bar = screen.getByRole("region", { name: "Уведомления" });
    fireEvent.pointerDown(bar, { pointerType, clientX: 100, clientY: 100 });
    fireEvent.pointerUp(bar, {
      pointerType,
      clientX: 100 + dx,
      clientY: 100 + dy,
    });
    expect(shown()).toContain(expected);
  });
});

describe("useAutoHandleNotice", () => {
  beforeEach(() => localStorage.clear());
  const me = (over: Partial<Me> = {}) =>
    ({
      id: "u1",
      handle: "kot",
      handle_auto: true,
      is_guest: false,
      ...over,
    }) as Me;

  it.each([
    ["not automatic", { handle_auto: false }],
    ["no handle", { handle: null }],
    ["a guest", { is_guest: true }],
  ])("shows nothing for %s", (_, over) => {
    const { result } = renderHook(() =>
      useAutoHandleNotice(me(over), () => {}),
    );
    expect(result.current).toBeNull();
  });

  it("without the profile settings to go to, offers no change, only keeping", () => {
    const { result } = renderHook(() => useAutoHandleNotice(me()));
    render(<NoticeBar notices={[result.current!]} />);
    expect(screen.queryByRole("button", { name: "Сменить ник" })).toBeNull();
    expect(screen.getByRole("button", { name: "Оставить этот" })).toBeTruthy();
  });

  it("offers a change, and keeping it hides it for ten years", async () => {
    const onChange = vi.fn();
    const { result } = renderHook(() => useAutoHandleNotice(me(), onChange));
    const { rerender } = render(<NoticeBar notices={[result.current!]} />);
    expect(shown()).toContain(
      "Ваш ник @kot выдали автоматически. Первый раз его можно сменить сразу, потом не чаще раза в неделю.",
    );
    expect(screen.getByText("@kot").tagName).toBe("B");
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Сменить ник" }));
    expect(onChange).toHaveBeenCalledOnce();
    rerender(<NoticeBar notices={[result.current!]} />);
    await user.click(screen.getByRole("button", { name: "Оставить этот" }));
    expect(result.current).toBeNull();
    const until = JSON.parse(localStorage.getItem(NOTICE_LATER_KEY)!)[
      "handle-auto:u1"
    ];
    expect(until - Date.now()).toBeGreaterThan(3649 * 86_400_000);
    act(() => {});
    expect(
      renderHook(() => useAutoHandleNotice(me(), onChange)).result.current,
    ).toBeNull();
  });
});
