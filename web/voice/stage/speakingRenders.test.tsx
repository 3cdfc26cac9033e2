import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { SpeakingContext } from "../../core/signedIn/useSpeaking";
import { testSpeakingFeed } from "../engine/testSpeakingFeed";
import { testFiguresFeed } from "../engine/testFiguresFeed";
import { FiguresContext } from "../engine/useFigures";
import { ParticipantTiles } from "./ParticipantTiles";
import { stageRoom } from "./testStage";

// Every tile works out its state line once a render, the grid its tier once: counting those
// calls counts the renders of each.
const calls = vi.hoisted(() => ({ tiles: [] as string[], grids: 0 }));
vi.mock("./tileState", async (original) => {
  const real = await original<typeof import("./tileState")>();
  return {
    ...real,
    tileState: (...args: Parameters<typeof real.tileState>) => {
      calls.tiles.push(args[0].identity);
      return real.tileState(...args);
    },
  };
});
vi.mock("./tileTier", async (original) => {
  const real = await original<typeof import("./tileTier")>();
  return {
    ...real,
    tileTier: (count: number) => {
      calls.grids += 1;
      return real.tileTier(count);
    },
  };
});

afterEach(cleanup);

function room(count: number) {
  const { feed, speak } = testSpeakingFeed();
  const figures = testFiguresFeed();
  const participants = stageRoom(count);
  render(
    <SpeakingContext.Provider value={feed}>
      <FiguresContext.Provider value={figures.feed}>
        <ParticipantTiles
          participants={participants}
          people={new Map()}
          onVolume={() => {}}
          extraMenu={() => []}
        />
      </FiguresContext.Provider>
    </SpeakingContext.Provider>,
  );
  calls.tiles.length = 0;
  calls.grids = 0;
  return { speak, measure: figures.measure };
}

const tileOf = (identity: string) =>
  document.querySelector(`[data-identity="${identity}"]`) ??
  document.querySelectorAll(".tile")[Number(identity.slice(1))];

describe("speaking in a voice room", () => {
  it.each([
    ["large tiles", 3],
    ["compact cells", 10],
  ])(
    "a voice starting and stopping to speak renders its own tile alone (%s)",
    (_kind, count) => {
      const { speak } = room(count);
      speak("u2", true);
      expect(calls.tiles).toEqual(["u2"]);
      expect(calls.grids).toBe(0);
      expect(tileOf("u2")).toHaveClass("is-speaking");
      expect(tileOf("u1")).not.toHaveClass("is-speaking");
      speak("u2", false);
      expect(calls.tiles).toEqual(["u2", "u2"]);
      expect(tileOf("u2")).not.toHaveClass("is-speaking");
    },
  );

  it("a feed that tells of no change renders no tile", () => {
    const { speak } = room(3);
    speak("u1", false);
    expect(calls.tiles).toEqual([]);
    expect(calls.grids).toBe(0);
  });

  it("in a crowd the speaker comes to the row of people speaking now", () => {
    const { speak } = room(17);
    speak("u5", true);
    const row = document.querySelector(".crowd-speaking")!;
    expect(row).toHaveTextContent("Говорят сейчас · 1");
    expect(row).toHaveTextContent("Участник 5");
    expect(calls.grids).toBe(0);
  });
});

describe("connection figures in a voice room", () => {
  it("new figures of one voice render its link button alone, not its tile; the same figures again nothing", () => {
    const { measure } = room(3);
    const link = () =>
      tileOf("u2")!.querySelector(".net-button")!.getAttribute("aria-label");
    expect(link()).toBe("Связь с Участник 2: измеряется. Пинг и потери");
    measure("u2", { rttMs: 320, lossPct: 3 });
    expect(calls.tiles).toEqual([]);
    expect(calls.grids).toBe(0);
    expect(link()).toBe(
      "Связь с Участник 2: задержка и пропадания. Пинг и потери",
    );
    expect(tileOf("u1")!.querySelector(".net-button")).toHaveAttribute(
      "aria-label",
      "Связь с Участник 1: измеряется. Пинг и потери",
    );
  });
});
