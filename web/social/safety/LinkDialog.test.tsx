import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { user } from "../../core/realtime/testRecords";
import { LinkDialog } from "./LinkDialog";

afterEach(cleanup);

describe("the leaving dialog's «Больше не спрашивать»", () => {
  const cases: [string, string, string, string | null][] = [
    [
      "a plain address",
      "https://Maps.Example.com/x",
      "maps.example.com",
      "maps.example.com",
    ],
    [
      "an address with a user name",
      "https://trusted.com@evil.com/",
      "trusted.com",
      null,
    ],
    ["an international host", "https://пример.рф/", "пример.рф", null],
    [
      "its punycode form",
      "https://xn--e1afmkfd.xn--p1ai/",
      "xn--e1afmkfd.xn--p1ai",
      null,
    ],
    [
      "an address that does not parse",
      "https://exa mple.com/",
      "exa mple.com",
      null,
    ],
  ];
  it.each(cases)(
    "%s: offered for %j only where it will be honoured",
    async (_, url, host, offered) => {
      const onOpen = vi.fn();
      render(
        <LinkDialog
          link={{ url, host, verdict: "" }}
          step="ask"
          author={user("f", { display_name: "Друг" })}
          fromFriend
          onClose={() => {}}
          onOpen={onOpen}
        />,
      );
      const box = screen.queryByRole("checkbox");
      if (offered === null) expect(box).toBeNull();
      else {
        expect(box).toHaveAccessibleName(`Больше не спрашивать для ${offered}`);
        await userEvent.click(box!);
      }
      await userEvent.click(screen.getByRole("button", { name: "Открыть" }));
      expect(onOpen).toHaveBeenCalledWith(offered !== null);
    },
  );
});
