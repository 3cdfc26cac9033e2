import { act, cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { trustedHosts, type MessageLink } from "../kit";
import { currentToasts, setToasts } from "../kit/toasts/toastStore";
import { user } from "../core/realtime/testRecords";
import type { UserSummary } from "../core/records/users";
import type { Social } from "./socialTypes";
import { useSocialActions, type SocialHostActions } from "./useSocialActions";

const opened = vi.hoisted(() => vi.fn(async (_url: string) => {}));
vi.mock("../core/bridge", () => ({ openLink: opened }));

const vera = user("vera", { display_name: "Вера" });
const boris = user("boris", { display_name: "Борис" });

function fakeSocial(over: Partial<Social> = {}) {
  return {
    blocked: [],
    isFriend: (id: string) => id === vera.id,
    complain: vi.fn(async () => ({ blocked: true })),
    block: vi.fn(async () => {}),
    unblock: vi.fn(async () => {}),
    openChat: vi.fn(),
    ...over,
  } as unknown as Social & { complain: ReturnType<typeof vi.fn> };
}

function renderHost(social = fakeSocial(), guest = false) {
  const voice = { setParticipantVolume: vi.fn(), volumeFor: vi.fn(() => 1) };
  const host: { actions: SocialHostActions | null } = { actions: null };
  function Host() {
    const actions = useSocialActions({
      me: { id: "me", is_guest: guest },
      social,
      voice,
      onShowChat: () => {},
    });
    host.actions = actions;
    return <>{actions.dialogs}</>;
  }
  render(<Host />);
  const press = (link: MessageLink, author: UserSummary) =>
    act(() => host.actions!.onLink(link, author));
  return { press, voice, social, host };
}

const link = (url: string, verdict: string, like?: string): MessageLink => ({
  url,
  host: new URL(url).hostname,
  verdict,
  ...(like ? { like } : {}),
});

beforeEach(() => {
  localStorage.clear();
  opened.mockClear();
  setToasts([]);
});
afterEach(cleanup);

describe("links pressed in messages", () => {
  it("refuses a friend's phishing link with the hacked-account hint and no complaint", async () => {
    const { press } = renderHost();
    await press(link("https://steam-gifts.example/x", "blocked"), vera);
    const dialog = screen.getByRole("dialog", {
      name: "Эту ссылку мы не откроем",
    });
    expect(dialog).toHaveTextContent("Похоже, аккаунт Вера взломали");
    expect(
      screen.queryByRole("button", { name: /Пожаловаться/ }),
    ).not.toBeInTheDocument();
    expect(screen.queryByRole("button", { name: /Открыть/ })).toBeNull();
  });

  it("offers a stranger's phishing link for a complaint about its author with the link", async () => {
    const { press, social } = renderHost();
    await press(link("https://steam-gifts.example/x", "blocked"), boris);
    expect(screen.getByRole("dialog")).not.toHaveTextContent("взломали");
    await userEvent.click(
      screen.getByRole("button", { name: "Пожаловаться и заблокировать" }),
    );
    await userEvent.click(
      screen.getByRole("button", { name: "Отправить жалобу" }),
    );
    expect(social.complain).toHaveBeenCalledWith("boris", {
      reason: "scam",
      comment: "",
      url: "https://steam-gifts.example/x",
      block: true,
    });
  });

  it("marks the whole host of a look-alike that names nothing it imitates", async () => {
    const { press } = renderHost();
    await press(link("https://odd.example/", "lookalike"), boris);
    const dialog = screen.getByRole("dialog", {
      name: "Похоже на , но это другой сайт",
    });
    expect(dialog.querySelector("mark")).toHaveTextContent("odd.example");
  });

  it("trusts the host the browser visits when asked, and opens it at once next time", async () => {
    const { press } = renderHost();
    await press(link("https://Example.org/a", ""), vera);
    await userEvent.click(
      screen.getByText("Больше не спрашивать для example.org"),
    );
    await userEvent.click(screen.getByRole("button", { name: "Открыть" }));
    expect([...trustedHosts()]).toEqual(["example.org"]);
    expect(opened).toHaveBeenLastCalledWith("https://Example.org/a");

    await press(link("https://example.org/b", ""), vera);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(opened).toHaveBeenLastCalledWith("https://example.org/b");
  });

  it("never offers to trust an address that hides its host behind a user name, nor trusts it", async () => {
    const { press } = renderHost();
    await press(
      {
        url: "https://example.org@evil.example/",
        host: "example.org",
        verdict: "",
      },
      vera,
    );
    expect(screen.queryByRole("checkbox")).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: "Открыть" }));
    expect(trustedHosts().size).toBe(0);
  });

  it("warns before a stranger's known site with the tips, and never trusts it", async () => {
    const { press } = renderHost();
    await press(link("https://github.com/x", "known"), boris);
    const dialog = screen.getByRole("dialog", { name: "Вы уходите из pelk" });
    expect(dialog).toHaveTextContent(
      "Известный сайт · Борис не в ваших друзьях",
    );
    expect(dialog).toHaveTextContent("pelk не раздаёт скины");
    expect(screen.queryByRole("checkbox")).toBeNull();
    expect(screen.getByRole("button", { name: "Пожаловаться" })).toBeVisible();
    await userEvent.click(screen.getByRole("button", { name: "Открыть" }));
    expect(opened).toHaveBeenCalledWith("https://github.com/x");
    expect(trustedHosts().size).toBe(0);
  });

  it("opens a friend's known site at once and never hands other schemes to the system", async () => {
    const { press } = renderHost();
    await press(link("https://github.com/x", "known"), vera);
    expect(opened).toHaveBeenCalledWith("https://github.com/x");
    await press(
      { url: "javascript:alert(1)", host: "", verdict: "known" },
      vera,
    );
    expect(screen.getByRole("dialog")).toHaveAccessibleName(
      "Эту ссылку мы не откроем",
    );
    expect(opened).toHaveBeenCalledTimes(1);
  });

  it("offers no complaint to a guest", async () => {
    const { press } = renderHost(fakeSocial(), true);
    await press(
      link("https://example.org/", "lookalike", "example.com"),
      boris,
    );
    expect(screen.queryByRole("button", { name: "Пожаловаться" })).toBeNull();
  });
});

describe("complaints sent from the workspace", () => {
  it("silences a blocked person and says so", async () => {
    const { press, voice } = renderHost();
    await press(link("https://steam-gifts.example/x", "blocked"), boris);
    await userEvent.click(
      screen.getByRole("button", { name: "Пожаловаться и заблокировать" }),
    );
    await userEvent.click(
      screen.getByRole("button", { name: "Отправить жалобу" }),
    );
    expect(voice.setParticipantVolume).toHaveBeenCalledWith("boris", 0);
    expect(currentToasts().map((t) => t.text)).toEqual([
      "Жалоба отправлена, человек заблокирован",
    ]);
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

describe("blocking and opening a chat", () => {
  it("a block silences the person and says what it does, for five seconds", async () => {
    const { voice, host } = renderHost();
    await act(async () => host.actions!.block(boris.id));
    expect(voice.setParticipantVolume).toHaveBeenCalledWith(boris.id, 0);
    expect(currentToasts()).toEqual([
      expect.objectContaining({
        text: "Заблокирован: не пишет вам, не зовёт в друзья, его голос для вас заглушён",
        kind: "success",
        duration: 5000,
      }),
    ]);
  });

  it("a chat that fails to open without the service's words says so in its own words", async () => {
    const social = fakeSocial({
      openChat: vi.fn(async () => {
        throw new TypeError("Failed to fetch");
      }),
    });
    const { host } = renderHost(social);
    await act(async () => host.actions!.openDm(boris.id));
    expect(currentToasts()).toEqual([
      expect.objectContaining({
        text: "Не получилось открыть переписку",
        kind: "error",
      }),
    ]);
  });
});
