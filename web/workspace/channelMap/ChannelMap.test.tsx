import { cleanup, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import { channel, detail, member, user } from "../../core/realtime/testRecords";
import type { Channel, CommunityDetail } from "../../core/records/communities";
import type { Me } from "../../core/records/users";
import type { SignedInVoice } from "../../core/signedIn/features";
import { currentToasts, setToasts } from "../../kit/toasts/toastStore";
import { ChannelMap, type ChannelMapProps } from "./ChannelMap";
import { testMapHandlers, testMapWs } from "./testMapWs";

const me = { ...user("me"), display_name: "Я" } as unknown as Me;

const voice = (connectionState: string = "disconnected") =>
  ({
    state: {
      connectionState,
      participants: [],
      micEnabled: false,
      micWanted: false,
      deafened: false,
      inputMode: "vad",
    },
  }) as unknown as SignedInVoice;

const seats = (n: number) =>
  Array.from({ length: n }, (_, i) => ({
    user_id: `u${i}`,
    name: `Гость ${i}`,
  }));

function setup(
  channels: Channel[],
  over: Partial<ChannelMapProps> = {},
  d: Partial<CommunityDetail> = {},
) {
  const ws = testMapWs(
    detail({
      channels,
      members: [member("me", { role: "owner" })],
      ...d,
    }),
  );
  const props: ChannelMapProps = {
    api: { base: "http://svc" } as ApiClient,
    me,
    ws,
    voice: voice(),
    voiceChannelId: null,
    view: { kind: "text" },
    ...testMapHandlers(),
    ...over,
  };
  const shown = render(<ChannelMap {...props} />);
  // The same map handed a fresh detail, as the realtime state does on every event.
  const rerenderWith = (next: Channel[]) =>
    shown.rerender(
      <ChannelMap
        {...props}
        ws={{ ...ws, detail: { ...ws.detail!, channels: next } }}
      />,
    );
  return Object.assign(props, { rerenderWith });
}

beforeEach(() => setToasts([]));
afterEach(cleanup);

describe("joining from the channel map", () => {
  it("a click looks, a double click joins, Ctrl+double click does nothing", async () => {
    const props = setup([channel("lobby", { name: "Лобби" })]);
    const head = screen.getByRole("button", { name: "Войти в Лобби" });
    const clicks = userEvent.setup();
    await clicks.click(head);
    expect(props.onJoinVoice).not.toHaveBeenCalled();
    await clicks.keyboard("{Control>}");
    await clicks.dblClick(head);
    await clicks.keyboard("{/Control}");
    expect(props.onJoinVoice).not.toHaveBeenCalled();
    await clicks.dblClick(head);
    expect(props.onJoinVoice).toHaveBeenCalledTimes(1);
    expect(props.onJoinVoice).toHaveBeenCalledWith(
      expect.objectContaining({ id: "lobby" }),
    );
  });

  it("Enter on a focused card head joins", async () => {
    const props = setup([channel("lobby", { name: "Лобби" })]);
    screen.getByRole("button", { name: "Войти в Лобби" }).focus();
    await userEvent.keyboard("{Enter}");
    expect(props.onJoinVoice).toHaveBeenCalledTimes(1);
  });

  it("double-clicking a person in another channel joins that channel", async () => {
    const props = setup([channel("lobby", { name: "Лобби", voice: seats(1) })]);
    await userEvent.dblClick(screen.getByText("Гость 0"));
    expect(props.onJoinVoice).toHaveBeenCalledTimes(1);
  });

  it("the user's own channel opens the room instead of joining again", async () => {
    const props = setup([channel("lobby", { name: "Лобби" })], {
      voiceChannelId: "lobby",
      voice: voice("connected"),
    });
    const head = screen.getByRole("button", { name: "Лобби: вы здесь" });
    await userEvent.click(head);
    await userEvent.dblClick(head);
    expect(props.onJoinVoice).not.toHaveBeenCalled();
    expect(props.onView).toHaveBeenCalledWith({ kind: "voice" });
  });

  it("a channel only seen cannot be joined or opened", async () => {
    const props = setup([
      channel("vip", { name: "VIP", my_access: "view", restricted: true }),
      channel("news", { name: "новости", kind: "text", my_access: "view" }),
    ]);
    await userEvent.dblClick(
      screen.getByRole("button", { name: "Войти в VIP" }),
    );
    await userEvent.click(screen.getByRole("button", { name: /новости/ }));
    expect(props.onJoinVoice).not.toHaveBeenCalled();
    expect(props.ws.openTextChannel).not.toHaveBeenCalled();
    expect(currentToasts().map((t) => t.text)).toEqual([
      "В «VIP» заходят только роли, которым открыт доступ",
      "#новости читают только роли, которым открыт доступ",
    ]);
    expect(screen.getByText("Заходят только роли с доступом")).toBeTruthy();
  });
});

describe("voice cards", () => {
  it("shows 30 people, then the rest on request, and keeps it across renders", async () => {
    const { rerenderWith } = setup([
      channel("big", { name: "Большой", voice: seats(35) }),
    ]);
    const rows = () =>
      within(document.getElementById("people-big")!).getAllByRole("listitem");
    expect(rows()).toHaveLength(30);
    await userEvent.click(
      screen.getByRole("button", { name: "Показать всех, ещё 5" }),
    );
    expect(rows()).toHaveLength(35);
    // Someone joins: the map renders again and the list stays expanded.
    rerenderWith([channel("big", { name: "Большой", voice: seats(36) })]);
    expect(rows()).toHaveLength(36);
    expect(screen.queryByRole("button", { name: /Показать всех/ })).toBeNull();
    // Three dozen rows rendered three times are slow on a busy machine, not wrong.
  }, 20_000);

  it.each<[string, Partial<ChannelMapProps>, string, string]>([
    [
      "without the side voice a command card promises no listening",
      {},
      "Штаб: командирский",
      "Пока никого",
    ],
    [
      "with it the card offers to listen",
      {
        side: {
          commandChannelId: null,
          listenCommand: vi.fn(),
          relocateCommand: vi.fn(),
          stop: vi.fn(),
          audioRef: { current: null },
          commandChannel: null,
          commandState: "idle",
          commandCanSpeak: true,
          stopCommand: vi.fn(),
          whispers: [],
          talking: null,
          whisperTarget: null,
          setWhisperTarget: vi.fn(),
          keyHint: () => null,
        },
      },
      "Штаб: слушать",
      "Дважды щёлкните, чтобы слушать поверх своего канала",
    ],
  ])("%s", (_, over, label, hint) => {
    setup([channel("hq", { name: "Штаб", command: true })], over);
    expect(screen.getByRole("button", { name: label })).toBeTruthy();
    expect(screen.getByText(hint)).toBeTruthy();
  });

  it("a full channel shows its count in the full style and the queue state", () => {
    setup([
      channel("five", { name: "Пятёрка", user_limit: 5, voice: seats(5) }),
    ]);
    const head = screen.getByRole("button", { name: "Войти в Пятёрка" });
    const count = head.querySelector(".voice-count")!;
    expect(count.textContent).toBe("5/5");
    expect(count.classList.contains("is-full")).toBe(true);
    // Without a queue to stand in, the room is simply taken.
    expect(screen.getByText("Комната занята")).toBeTruthy();
  });

  it("the user's own full channel is never shown as full", () => {
    setup(
      [channel("five", { name: "Пятёрка", user_limit: 2, voice: seats(2) })],
      { voiceChannelId: "five", voice: voice("connecting") },
    );
    const head = screen.getByRole("button", { name: "Пятёрка: вы здесь" });
    expect(head.querySelector(".voice-count.is-full")).toBeNull();
    expect(screen.queryByText("Комната занята")).toBeNull();
  });

  it("right click opens the channel menu; a deletion goes to the workspace", async () => {
    const props = setup([channel("lobby", { name: "Лобби", voice: seats(1) })]);
    await userEvent.pointer({
      keys: "[MouseRight]",
      target: screen.getByText("Гость 0"),
    });
    const menu = screen.getByRole("menu");
    await userEvent.click(
      within(menu).getByRole("menuitem", { name: /Удалить канал/ }),
    );
    expect(props.onDeleteChannel).toHaveBeenCalledWith(
      expect.objectContaining({ id: "lobby" }),
    );
  });
});
