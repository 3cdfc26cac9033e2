import { beforeEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import { ApiError } from "../../core/api/apiError";
import { effectivePermissions } from "../../core/permissions";
import {
  channel,
  community,
  detail as detailRecord,
  member,
} from "../../core/realtime/testRecords";
import type { Channel } from "../../core/records/communities";
import { createParty, dropOnChannel, gather } from "./peopleActions";
import type { PeopleActionDeps } from "./peopleActions";
import { peopleLookup } from "./peopleLookup";

const toasts = vi.hoisted(() => [] as [string, unknown][]);
vi.mock("../../kit", async (original) => ({
  ...(await original<typeof import("../../kit")>()),
  toast: (text: string, options: unknown) => {
    toasts.push([text, options]);
    return 0;
  },
}));

const me = member("me", { role: "admin" });
const general = channel("general", {
  name: "Общий",
  voice: [
    { user_id: "vera", name: "Вера" },
    { user_id: "owner", name: "Хозяин" },
    { user_id: "boris", name: "Борис" },
  ],
});
const target = channel("target", { name: "Тихий" });
const detail = detailRecord({
  community: community("c1", { owner_id: "owner" }),
  channels: [general, target],
  members: [
    me,
    member("vera", { online: true }),
    member("boris", { online: true }),
    member("owner", { role: "owner", online: true }),
    member("sleepy"),
  ],
});

function setup(api: Partial<ApiClient>) {
  let busy = false;
  const deps: PeopleActionDeps = {
    api: api as ApiClient,
    ws: { detail, addChannel: vi.fn(), applyVoice: vi.fn() },
    meId: "me",
    myMember: me,
    perms: effectivePermissions(detail, me),
    lookup: peopleLookup(detail, "me", null, []),
    voiceChannelId: null,
    join: vi.fn(),
    clear: vi.fn(),
    claim: vi.fn(() => !busy && (busy = true)),
    release: vi.fn(() => {
      busy = false;
    }),
  };
  const voiceCalls = () =>
    (deps.ws.applyVoice as ReturnType<typeof vi.fn>).mock.calls.map(
      ([type, data]) => [type, data.user_id, data.channel_id],
    );
  return { deps, voiceCalls };
}

beforeEach(() => {
  toasts.length = 0;
});

describe("dropping people on a channel", () => {
  it("shows the people it may move there at once and takes back those the service did not move", async () => {
    const gatherToChannel = vi.fn(() =>
      Promise.resolve({ moved: ["vera"], invited: ["owner"], full: ["boris"] }),
    );
    const { deps, voiceCalls } = setup({ gatherToChannel });
    await dropOnChannel(deps, target, ["vera", "boris", "owner"]);
    expect(gatherToChannel).toHaveBeenCalledWith("target", [
      "vera",
      "boris",
      "owner",
    ]);
    // The owner outranks the user, so only Вера and Борис moved at once; Борис came back.
    expect(voiceCalls()).toEqual([
      ["voice.connecting", "vera", "target"],
      ["voice.connecting", "boris", "target"],
      ["voice.joined", "boris", "general"],
    ]);
    expect(deps.clear).toHaveBeenCalled();
    expect(toasts.at(-1)?.[0]).toBe(
      "«Тихий»: перенесли 1, позвали 1. нет мест: boris",
    );
  });

  it("on a refusal takes every move back, keeps the selection and shows the service's text", async () => {
    const { deps, voiceCalls } = setup({
      gatherToChannel: () =>
        Promise.reject(new ApiError("В канале нет мест", 423)),
    });
    await dropOnChannel(deps, target, ["vera", "boris"]);
    expect(voiceCalls().filter(([type]) => type === "voice.joined")).toEqual([
      ["voice.joined", "vera", "general"],
      ["voice.joined", "boris", "general"],
    ]);
    expect(deps.clear).not.toHaveBeenCalled();
    expect(toasts.at(-1)).toEqual(["В канале нет мест", { kind: "error" }]);
  });

  it.each([
    ["only the user: joins and asks nothing", ["me"], true, []],
    [
      "someone offline outside voice: says so and asks nothing",
      ["sleepy"],
      false,
      ["sleepy не в сети, не позвали"],
    ],
  ])("%s", async (_, ids, joins, said) => {
    const gatherToChannel = vi.fn();
    const { deps } = setup({ gatherToChannel });
    await dropOnChannel(deps, target, ids);
    expect(gatherToChannel).not.toHaveBeenCalled();
    expect(deps.join).toHaveBeenCalledTimes(joins ? 1 : 0);
    expect(toasts.map(([text]) => text)).toEqual(said);
  });

  it("moves nobody at once into a command channel", async () => {
    const { deps, voiceCalls } = setup({
      gatherToChannel: () => Promise.resolve({ moved: [], invited: [] }),
    });
    await dropOnChannel(deps, { ...target, command: true }, ["vera"]);
    expect(voiceCalls()).toEqual([]);
  });
});

describe("the party lock", () => {
  const partyChannel: Channel = channel("p", { name: "Пати", temporary: true });

  it("lets one party request run at a time and frees itself after a failure", async () => {
    let fail: (error: unknown) => void = () => {};
    const gatherParty = vi.fn(
      () => new Promise<never>((_, reject) => (fail = reject)),
    );
    const { deps } = setup({ gatherParty });
    const first = gather(deps, ["vera"]);
    await gather(deps, ["boris"]);
    expect(gatherParty).toHaveBeenCalledTimes(1);
    fail(new Error("сеть"));
    await first;
    expect(toasts.at(-1)?.[0]).toBe("Не получилось собрать пати");
    expect(deps.release).toHaveBeenCalledTimes(1);
    expect(deps.clear).not.toHaveBeenCalled();

    const createPartyCall = vi.fn(() => Promise.resolve(partyChannel));
    deps.api = {
      ...deps.api,
      createParty: createPartyCall,
    } as unknown as ApiClient;
    await createParty(deps);
    expect(deps.ws.addChannel).toHaveBeenCalledWith(partyChannel);
    expect(deps.join).toHaveBeenCalledWith(partyChannel);
  });

  it("joins the gathered party and names it in the outcome", async () => {
    const { deps } = setup({
      gatherParty: () =>
        Promise.resolve({
          moved: ["vera"],
          invited: [],
          channel: partyChannel,
        }),
    });
    await gather(deps, ["vera", "me"]);
    expect(deps.join).toHaveBeenCalledWith(partyChannel);
    expect(deps.clear).toHaveBeenCalled();
    expect(toasts.at(-1)?.[0]).toBe("«Пати»: перенесли 1");
  });
});
