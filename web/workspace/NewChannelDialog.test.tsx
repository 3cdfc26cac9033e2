import {
  cleanup,
  fireEvent,
  render,
  screen,
  waitFor,
} from "@testing-library/react";
import {
  afterAll,
  afterEach,
  beforeAll,
  describe,
  expect,
  it,
  vi,
} from "vitest";
import { ApiClient } from "../core/api/apiClient";
import { ApiError } from "../core/api/apiError";
import { ServerSwitcher } from "../core/api/serverSwitcher";
import { createService } from "../../dev/service/server.mjs";
import { NewChannelDialog } from "./NewChannelDialog";

// The dialog against the development service itself, so its limits and rights answer.

// The dialog's call crosses a real socket to the service; on a busy machine its answer
// takes longer than waitFor's default second.
const SERVICE_ANSWER = { timeout: 10_000 };
const service = createService();
let base = "";

async function signedIn(email: string, password: string) {
  const switcher = new ServerSwitcher(base, [base]);
  const { token } = await new ApiClient(switcher, null).login(email, password);
  return new ApiClient(switcher, token);
}

beforeAll(async () => {
  base = `http://127.0.0.1:${await service.listen(0, "127.0.0.1")}`;
});
afterAll(() => service.close());
afterEach(cleanup);

async function open(
  who: [string, string],
  initialKind: "voice" | "text" = "voice",
) {
  const api = await signedIn(...who);
  const [club] = await api.communities();
  const onClose = vi.fn();
  const onError = vi.fn();
  render(
    <NewChannelDialog
      api={api}
      communityId={club.id}
      initialKind={initialKind}
      onClose={onClose}
      onError={onError}
    />,
  );
  const channel = async (name: string) =>
    (await api.community(club.id)).channels.find((c) => c.name === name);
  return { onClose, onError, channel };
}

const ALICE: [string, string] = ["alice@pelk.test", "alice-pass-1"];
const VERA: [string, string] = ["vera@pelk.test", "vera-pass-1"];

const type = (label: string, value: string) =>
  fireEvent.change(screen.getByLabelText(label), { target: { value } });
const create = () => screen.getByRole("button", { name: "Создать" });

describe("NewChannelDialog", () => {
  it.each([
    ["a small limit", " 5 ", 5],
    ["the largest limit both sides take", "500", 500],
    ["no limit", "", 0],
  ])("creates a voice channel with %s", async (_, typed, limit) => {
    const name = `Рейд ${limit}`;
    const { onClose, onError, channel } = await open(ALICE);
    type("Название", name);
    type("Сколько человек может войти", typed);
    fireEvent.click(create());
    await waitFor(() => expect(onClose).toHaveBeenCalled(), SERVICE_ANSWER);
    expect(onError).not.toHaveBeenCalled();
    expect(await channel(name)).toMatchObject({
      kind: "voice",
      user_limit: limit,
    });
  });

  it("creates a text channel without the limit typed before switching", async () => {
    const { onClose, channel } = await open(ALICE);
    type("Название", "флуд");
    type("Сколько человек может войти", "501");
    expect(create()).toBeDisabled();
    expect(
      screen.getByText("Число от 1 до 500. Пусто, если без лимита"),
    ).toBeInTheDocument();
    fireEvent.click(screen.getByRole("radio", { name: "Текстовый" }));
    expect(screen.queryByLabelText("Сколько человек может войти")).toBeNull();
    fireEvent.click(create());
    await waitFor(() => expect(onClose).toHaveBeenCalled(), SERVICE_ANSWER);
    expect(await channel("флуд")).toMatchObject({
      kind: "text",
      user_limit: 0,
    });
  });

  it("needs a name, and hands the service's refusal to the workspace's banner unchanged", async () => {
    const { onError, onClose, channel } = await open(VERA, "text");
    expect(create()).toBeDisabled();
    type("Название", "   ");
    expect(create()).toBeDisabled();
    type("Название", "новости Веры");
    fireEvent.click(create());
    await waitFor(() => expect(onError).toHaveBeenCalledOnce(), SERVICE_ANSWER);
    const refusal = onError.mock.calls[0][0];
    expect(refusal).toBeInstanceOf(ApiError);
    expect(refusal).toMatchObject({
      status: 403,
      message: "Недостаточно прав",
    });
    expect(onClose).not.toHaveBeenCalled();
    expect(await channel("новости Веры")).toBeUndefined();
  });
});
