import { beforeEach, describe, expect, it, vi } from "vitest";
import { PERMISSION_BITS } from "../permissions";
import { community, detail, member, role } from "../realtime/testRecords";
import { offerChannelQueue } from "./channelFull";
import type { SignedInQueue } from "./features";
import { shownToasts as shown } from "./toastSpy";

vi.mock("../../kit", async (original) =>
  (await import("./toastSpy")).kitWithToastSpy(await original()),
);

const full = { id: "v1", community_id: "c1", name: "На двоих" };
const queuer = role("r-queue", { permissions: PERMISSION_BITS.join_queue });
const plain = role("r-plain", { permissions: 0 });
const loaded = (roleId: string) =>
  detail({
    roles: [queuer, plain],
    members: [member("me", { roles: [roleId] })],
  });
const queue = (channelId: string | null = null): SignedInQueue => ({
  channelId,
  state: null,
  join: vi.fn(),
  leave: vi.fn(),
  take: vi.fn(),
  entered: vi.fn(),
});

beforeEach(() => {
  shown.length = 0;
});

describe("a full channel's queue offer", () => {
  it.each([
    ["no community loaded", null, queue(), " Можно встать в очередь", true],
    [
      "another community loaded, rights unknown",
      detail({ community: community("c2"), roles: [plain] }),
      queue(),
      " Можно встать в очередь",
      true,
    ],
    [
      "the right to queue",
      loaded("r-queue"),
      queue(),
      " Можно встать в очередь",
      true,
    ],
    ["no right to queue", loaded("r-plain"), queue(), "", false],
    [
      "already queued here",
      loaded("r-queue"),
      queue("v1"),
      " Вы уже в очереди",
      false,
    ],
    ["no queue on this page", null, null, "", false],
  ])("%s", (_, loadedDetail, q, tail, offered) => {
    offerChannelQueue(full, loadedDetail, "me", q);
    expect(shown).toHaveLength(1);
    expect(shown[0].text).toBe(`«На двоих» заполнен.${tail}`);
    expect(shown[0].options.duration).toBe(10000);
    if (!offered) {
      expect(shown[0].options.action).toBeUndefined();
      return;
    }
    expect(shown[0].options.action!.label).toBe("В очередь");
    shown[0].options.action!.onClick();
    expect(q!.join).toHaveBeenCalledWith(full);
  });
});
