import { vi } from "vitest";
import type { RealtimeState } from "../../core/realtime";
import type { CommunityDetail } from "../../core/records/communities";

/** The realtime state a channel map reads, for tests: nothing unread, no text channel open. */
export const testMapWs = (detail: CommunityDetail) =>
  ({
    detail,
    textChannelId: null,
    unread: {},
    mentions: {},
    openTextChannel: vi.fn(),
    reportError: vi.fn(),
  }) as unknown as RealtimeState;

/** A channel map's handlers and side features for tests: mocks that keep their identity. */
export const testMapHandlers = () => ({
  onView: vi.fn(),
  onJoinVoice: vi.fn(),
  onAddChannel: vi.fn(),
  onRenameChannel: vi.fn(),
  onDeleteChannel: vi.fn(),
  onLimit: vi.fn(),
  queue: null,
  side: null,
  typingIn: () => [],
  chatOnScreen: false,
});
