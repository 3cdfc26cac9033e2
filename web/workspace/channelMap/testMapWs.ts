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
