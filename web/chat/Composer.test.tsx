import { act, cleanup, fireEvent, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { deferred, renderChat } from "./testChat";

const box = () => screen.getByRole("combobox", { name: "Сообщение" });
const codeUnits = () => (box() as HTMLTextAreaElement).value.length;
const sendButton = () => screen.getByRole("button", { name: "Отправить" });

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("composer limits", () => {
  it("shows the counter above 1800 characters and refuses the 2001st", async () => {
    const { user } = renderChat();
    await user.click(box());
    await user.paste("a".repeat(1800));
    expect(screen.queryByText(/\/ 2000/)).toBeNull();
    await user.type(box(), "b");
    expect(screen.getByText("1801 / 2000")).toBeInTheDocument();
    await user.paste("c".repeat(300));
    expect(box()).toHaveValue("a".repeat(1800) + "b" + "c".repeat(199));
    await user.type(box(), "d");
    expect((box() as HTMLTextAreaElement).value).toHaveLength(2000);
    expect(screen.getByText("2000 / 2000")).toBeInTheDocument();
  });

  it("counts an emoji as one character and never cuts it in half", async () => {
    const { user } = renderChat();
    await user.click(box());
    await user.paste("a".repeat(1999) + "🙂🙂");
    expect(box()).toHaveValue("a".repeat(1999) + "🙂");
    expect(screen.getByText("2000 / 2000")).toBeInTheDocument();
  });

  it("typing into the middle of a full message keeps its end and refuses the key", async () => {
    const { user } = renderChat();
    const text = "a".repeat(1000) + "b".repeat(999) + "!";
    await user.click(box());
    await user.paste(text);
    (box() as HTMLTextAreaElement).setSelectionRange(1000, 1000);
    await user.keyboard("X");
    expect(box()).toHaveValue(text);
    (box() as HTMLTextAreaElement).setSelectionRange(1000, 1000);
    await user.paste("вставка");
    expect(box()).toHaveValue(text);
    await user.keyboard("{Backspace}");
    expect(codeUnits()).toBe(1999);
    await user.paste("ЮЯ");
    expect(box()).toHaveValue("a".repeat(999) + "Ю" + "b".repeat(999) + "!");
  });

  it("sends nothing blank; Enter sends trimmed, Shift+Enter breaks the line", async () => {
    const onSend = vi.fn(() => Promise.resolve());
    const { user } = renderChat({ onSend });
    expect(sendButton()).toBeDisabled();
    await user.type(box(), "   {Enter}");
    expect(onSend).not.toHaveBeenCalled();
    await user.type(box(), " привет{Shift>}{Enter}{/Shift}мир {Enter}");
    expect(onSend).toHaveBeenCalledWith("привет\nмир");
    expect(box()).toHaveValue("");
  });

  it("renders a body of markup as text", () => {
    renderChat({
      items: [
        {
          id: "m1",
          channel_id: "t",
          author: { id: "a", display_name: "<b>Злой</b>" } as never,
          body: "<img src=x onerror=alert(1)>",
          created_at: "2025-01-15T09:00:00.000Z",
          mentions: [],
          mention_everyone: false,
          links: [],
        },
      ],
    });
    expect(
      screen.getByText("<img src=x onerror=alert(1)>"),
    ).toBeInTheDocument();
    expect(screen.getByText("<b>Злой</b>")).toBeInTheDocument();
    expect(document.querySelector(".message img[src=x]")).toBeNull();
  });
});

describe("send queue", () => {
  it("sends in the order typed, one after another, busy until the last settles", async () => {
    const first = deferred();
    const sent: string[] = [];
    const onSend = vi.fn((text: string) => {
      sent.push(text);
      return text === "один" ? first.promise : Promise.resolve();
    });
    const { user } = renderChat({ onSend });
    await user.type(box(), "один{Enter}два{Enter}три{Enter}");
    expect(sent).toEqual(["один"]);
    expect(sendButton()).toHaveAttribute("aria-busy", "true");
    await act(async () => first.resolve());
    expect(sent).toEqual(["один", "два", "три"]);
    expect(sendButton()).toHaveAttribute("aria-busy", "false");
  });

  it("puts a failed text back into an empty composer", async () => {
    const send = deferred();
    const { user } = renderChat({ onSend: () => send.promise });
    await user.type(box(), "не дошло{Enter}");
    expect(box()).toHaveValue("");
    await act(async () => send.reject(new Error("нет")));
    expect(box()).toHaveValue("не дошло");
  });

  it("drops the failed text when something new was typed meanwhile", async () => {
    const send = deferred();
    const { user } = renderChat({ onSend: () => send.promise });
    await user.type(box(), "старое{Enter}новое");
    await act(async () => send.reject(new Error("нет")));
    expect(box()).toHaveValue("новое");
  });

  it("a failure after switching chats comes back in its own chat's box, not the new one", async () => {
    const send = deferred();
    const first = renderChat({
      resetKey: "chat-a",
      onSend: () => send.promise,
    });
    await first.user.type(box(), "в первый{Enter}");
    first.unmount();
    const second = renderChat({ resetKey: "chat-b" });
    await act(async () => send.reject(new Error("нет")));
    expect(box()).toHaveValue("");
    second.unmount();
    renderChat({ resetKey: "chat-a" });
    expect(box()).toHaveValue("в первый");
  });

  it("a failure does not stop the queue behind it", async () => {
    const first = deferred();
    const sent: string[] = [];
    const { user } = renderChat({
      onSend: (text) => (
        sent.push(text),
        text === "1" ? first.promise : Promise.resolve()
      ),
    });
    await user.type(box(), "1{Enter}2{Enter}");
    await act(async () => first.reject(new Error("нет")));
    expect(sent).toEqual(["1", "2"]);
  });
});

describe("focus", () => {
  it("a switch to another chat puts the keyboard in its box, though each chat mounts a fresh view", () => {
    renderChat({ resetKey: "focus-a" }).unmount();
    expect(document.body).toHaveFocus();
    renderChat({ resetKey: "focus-b" });
    expect(box()).toHaveFocus();
  });
});

describe("typing signals", () => {
  it("signals at most every 3 seconds, at once after a send", () => {
    vi.useFakeTimers();
    const onTyping = vi.fn();
    renderChat({ onTyping });
    // A key held for 10 seconds repeats every 100 ms.
    for (let i = 1; i <= 100; i++) {
      fireEvent.change(box(), { target: { value: "a".repeat(i) } });
      act(() => vi.advanceTimersByTime(100));
    }
    expect(onTyping).toHaveBeenCalledTimes(4);
    fireEvent.keyDown(box(), { key: "Enter" });
    fireEvent.change(box(), { target: { value: "b" } });
    expect(onTyping).toHaveBeenCalledTimes(5);
  });

  it("blank text signals nothing", async () => {
    const onTyping = vi.fn();
    const { user } = renderChat({ onTyping });
    await user.type(box(), "   ");
    expect(onTyping).not.toHaveBeenCalled();
  });
});
