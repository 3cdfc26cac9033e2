import { render } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { vi } from "vitest";
import type { Me } from "../core/records/users";
import { ChatView } from "./ChatView";
import type { ChatViewProps } from "./chatTypes";

// Test helper: a chat view with quiet defaults, overridable where a test cares.
export function renderChat(over: Partial<ChatViewProps> = {}) {
  const props: ChatViewProps = {
    label: "Чат",
    header: "заголовок",
    resetKey: "r1",
    items: [],
    hasMore: false,
    loading: false,
    onLoadOlder: () => {},
    onSend: () => Promise.resolve(),
    canWrite: true,
    placeholder: "Написать",
    ...over,
  };
  const user = userEvent.setup(
    vi.isFakeTimers() ? { advanceTimers: vi.advanceTimersByTime } : {},
  );
  const view = render(<ChatView {...props} />);
  return { user, props, ...view };
}

export const meRecord = (over: Partial<Me> = {}) =>
  ({ id: "me", display_name: "Я", handle: "me", ...over }) as Me;

/** A promise settled from outside, to hold a send in flight. */
export function deferred() {
  let resolve!: () => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<void>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}
