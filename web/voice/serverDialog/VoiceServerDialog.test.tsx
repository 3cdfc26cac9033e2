import {
  cleanup,
  fireEvent,
  render,
  screen,
  within,
} from "@testing-library/react";
import { StrictMode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api/apiError";
import type { ConnectionFigures } from "../../core/signedIn/features";
import type { VoiceNode, VoiceNodes } from "../../core/records/voice";
import { Toasts } from "../../kit";
import { measureRoundTrip } from "./measureRoundTrip";
import { VoiceServerDialog, type VoiceServerApi } from "./VoiceServerDialog";
import { voiceNodeLabels } from "./voiceNodeLabels";

afterEach(cleanup);

const node = (name: string, extra: Partial<VoiceNode> = {}): VoiceNode => ({
  name,
  url: `ws://${name}.example`,
  location: "",
  current: false,
  available: true,
  reason: null,
  ...extra,
});

const answer = (over: Partial<VoiceNodes> = {}): VoiceNodes => ({
  nodes: [
    node("voice", { current: true }),
    node("voice-2"),
    node("voice-3", { available: false, reason: "down" }),
  ],
  can_switch: true,
  cooldown: 0,
  votes: 1,
  needed: 2,
  voted: false,
  ...over,
});

function fakeApi(nodes: VoiceNodes | Error) {
  return {
    voiceNodes: vi.fn(async () => {
      if (nodes instanceof Error) throw nodes;
      return nodes;
    }),
    switchVoiceNode: vi.fn(async () => {}),
    voiceLag: vi.fn(async () => ({ votes: 2, needed: 2, can_move: true })),
  } satisfies VoiceServerApi;
}

// The user's own figures as the engine has them now; they move while the dialog is open.
let ownNow: ConnectionFigures = { rttMs: 41.6, lossPct: 0.5 };

function open(api: VoiceServerApi, times: Record<string, number | null>) {
  const onClose = vi.fn();
  const measure = vi.fn(async (url: string) => times[url] ?? null);
  render(
    <StrictMode>
      <VoiceServerDialog
        api={api}
        channelId="ch"
        ownFigures={() => ownNow}
        measure={measure}
        onClose={onClose}
      />
      <Toasts />
    </StrictMode>,
  );
  return { onClose, measure };
}

const item = (label: string) =>
  screen.getByText(label, { selector: "b" }).closest("li")!;

describe("voiceNodeLabels", () => {
  it.each([
    ["location first", [node("voice", { location: "Казань" })], ["Казань"]],
    [
      "built-in cities by name, the rest elsewhere",
      [node("voice"), node("voice-2"), node("eu-1")],
      ["Санкт-Петербург", "Москва", "Другая локация"],
    ],
    [
      "a node named after an object key is no city",
      [node("constructor"), node("__proto__"), node("toString")],
      ["Другая локация", "Другая локация 2", "Другая локация 3"],
    ],
    [
      "repeats are numbered from the second",
      [node("a", { location: "Рига" }), node("b", { location: "Рига" })],
      ["Рига", "Рига 2"],
    ],
  ])("%s", (_, nodes, labels) => {
    expect(voiceNodeLabels(nodes)).toEqual(labels);
  });
});

describe("measureRoundTrip", () => {
  it.each([
    [
      "the best of three",
      [true, true, true],
      [0, 30, 100, 120, 200, 245],
      20,
      3,
    ],
    ["stops at the first failure", [true, false], [0, 30, 100, 120], 30, 2],
    ["null when the first fails", [false], [0, 10], null, 1],
  ])("%s", async (_, answers, clock, expected, probes) => {
    const probe = vi.fn(async () => answers.shift() ?? true);
    const now = () => clock.shift() ?? 0;
    expect(await measureRoundTrip("ws://x", probe, now)).toBe(expected);
    expect(probe).toHaveBeenCalledTimes(probes);
  });
});

describe("VoiceServerDialog", () => {
  it("lists each server with its hint and measures each address once", async () => {
    const api = fakeApi(answer());
    const { measure } = open(api, {
      "ws://voice.example": 12,
      "ws://voice-2.example": null,
    });
    await screen.findByText("Канал здесь. Отклик у вас: 12 мс");
    expect(item("Москва")).toHaveTextContent(
      "С вашего компьютера не открывается",
    );
    expect(item("Другая локация")).toHaveTextContent("Не отвечает");
    expect(item("Санкт-Петербург")).toHaveClass("server-item", "is-current");
    expect(measure).toHaveBeenCalledTimes(3);
    expect(
      screen.getByText(/Переходит весь канал, чтобы все слышали/),
    ).toBeInTheDocument();
    expect(
      screen.getByText(/^Нужно 2, сейчас 1\. Если согласится/),
    ).toBeInTheDocument();
  });

  it("offers a move only to an available server measured as a number, and closes after it", async () => {
    const api = fakeApi(answer());
    const { onClose } = open(api, {
      "ws://voice-2.example": 30,
      "ws://voice-3.example": 5,
    });
    const move = await screen.findByRole("button", {
      name: "Перевести канал: Москва",
    });
    await vi.waitFor(() => expect(move).toBeEnabled());
    expect(
      screen.getByRole("button", { name: "Перевести канал: Другая локация" }),
    ).toBeDisabled();
    expect(
      within(item("Санкт-Петербург")).queryByRole("button"),
    ).not.toBeInTheDocument();
    fireEvent.click(move);
    await vi.waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(api.switchVoiceNode).toHaveBeenCalledWith("ch", "voice-2");
  });

  it("during the cooldown nothing can be moved or voted", async () => {
    open(fakeApi(answer({ cooldown: 42 })), { "ws://voice-2.example": 30 });
    await screen.findByText(
      "Канал недавно сменил сервер. Снова сменить можно через 42 с.",
    );
    expect(screen.getByRole("button", { name: "Лагает" })).toBeDisabled();
    expect(
      screen.getByRole("button", { name: "Перевести канал: Москва" }),
    ).toBeDisabled();
  });

  it("a lag vote sends the own figures as they are at the vote and toasts the count; a move closes", async () => {
    ownNow = { rttMs: 12, lossPct: 3 };
    const api = fakeApi(answer());
    const { onClose } = open(api, {});
    ownNow = { rttMs: 41.6, lossPct: 0.5 };
    fireEvent.click(await screen.findByRole("button", { name: "Лагает" }));
    await screen.findByText("Голос учтён: 2 из 2");
    expect(api.voiceLag).toHaveBeenCalledWith("ch", {
      rtt_ms: 42,
      loss_pct: 0.5,
      in_loss_pct: 0,
    });
    expect(onClose).not.toHaveBeenCalled();
    api.voiceLag.mockResolvedValueOnce({
      moved_to: "ws://voice-2.example",
      votes: 2,
      needed: 2,
      can_move: true,
    } as never);
    fireEvent.click(screen.getByRole("button", { name: "Лагает" }));
    await vi.waitFor(() => expect(onClose).toHaveBeenCalled());
  });

  it("after voting the button says so", async () => {
    open(fakeApi(answer({ voted: true })), {});
    expect(
      await screen.findByRole("button", { name: "Вы отметили" }),
    ).toBeDisabled();
  });

  it.each([
    [new ApiError("Канал не найден", 404), "Канал не найден"],
    [new TypeError("fetch"), "Нет связи с сервером"],
  ])("a failed load shows %s as an alert", async (error, text) => {
    open(fakeApi(error), {});
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
  });

  it("with one server there is nowhere to go and no lag box", async () => {
    open(fakeApi(answer({ nodes: [node("voice", { current: true })] })), {});
    await screen.findByText("Голосовой сервер сейчас один, перейти некуда.");
    expect(document.querySelector(".server-lag")).toBeNull();
  });
});
