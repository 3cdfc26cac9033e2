import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { forgetAllVolumes } from "./volumeMemory";
import { VolumeRow } from "./VolumeRow";

beforeEach(forgetAllVolumes);
afterEach(cleanup);

type Step = "mute" | number;

function Row({
  start,
  userId = "u1",
  inMenu,
}: {
  start: number;
  userId?: string;
  inMenu?: boolean;
}) {
  const [volume, setVolume] = useState(start);
  return (
    <VolumeRow
      userId={userId}
      name="Анна"
      volume={volume}
      onChange={setVolume}
      inMenu={inMenu}
    />
  );
}

const muteButton = () =>
  screen.getByRole("button", { name: "Заглушить Анна для себя" });
const slider = () =>
  screen.getByRole("slider", { name: "Громкость Анна для себя" });

function play(steps: Step[]) {
  for (const step of steps) {
    if (step === "mute") fireEvent.click(muteButton());
    else fireEvent.change(slider(), { target: { value: String(step) } });
  }
}

describe("VolumeRow", () => {
  it.each<[string, number, Step[], string]>([
    ["mute at 130 %, mute again restores 130 %", 1.3, ["mute", "mute"], "130%"],
    [
      "mute, slide to 40 %, mute, unmute restores 40 %",
      1,
      ["mute", 40, "mute", "mute"],
      "40%",
    ],
    [
      "unmuting someone muted from the start restores 100 %",
      0,
      ["mute"],
      "100%",
    ],
    [
      "sliding after a mute forgets the old level",
      1.5,
      ["mute", 30, 0, "mute"],
      "100%",
    ],
    ["muting shows 0 %", 0.75, ["mute"], "0%"],
  ])("%s", (_, start, steps, shown) => {
    render(<Row start={start} />);
    play(steps);
    expect(screen.getByText(shown)).toHaveClass("volume-row-value");
    expect(slider()).toHaveAttribute("aria-valuetext", shown);
  });

  it("remembers per person across rows of the page", () => {
    const { unmount } = render(<Row start={1.7} userId="anna" />);
    play(["mute"]);
    unmount();
    render(<Row start={0} userId="anna" />);
    play(["mute"]);
    expect(screen.getByText("170%")).toBeInTheDocument();
  });

  it("is a pressed toggle with the right tooltip", () => {
    render(<Row start={1} />);
    expect(muteButton()).toHaveAttribute("aria-pressed", "false");
    expect(muteButton()).toHaveAttribute("data-tip", "Заглушить для себя");
    play(["mute"]);
    expect(muteButton()).toHaveAttribute("aria-pressed", "true");
    expect(muteButton()).toHaveClass("volume-mute", "is-muted");
    expect(muteButton()).toHaveAttribute("data-tip", "Вернуть звук");
  });

  it("inside a menu it is a checkable menu item", () => {
    render(<Row start={0} inMenu />);
    const item = screen.getByRole("menuitemcheckbox", {
      name: "Заглушить Анна для себя",
    });
    expect(item).toHaveAttribute("aria-checked", "true");
    expect(item).not.toHaveAttribute("aria-pressed");
  });

  it("slides from 0 to 200 in steps of 5", () => {
    render(<Row start={1} />);
    expect(slider()).toHaveAttribute("min", "0");
    expect(slider()).toHaveAttribute("max", "200");
    expect(slider()).toHaveAttribute("step", "5");
  });
});
