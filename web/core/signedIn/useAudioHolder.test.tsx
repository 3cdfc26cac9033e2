import { render } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { useAudioHolder } from "./useAudioHolder";

function Holder({ target }: { target: { current: HTMLElement | null } }) {
  useAudioHolder(target);
  return <p>в звонке</p>;
}

describe("useAudioHolder", () => {
  it("holds audio elements in the document but outside React's root, so their media events pass no React listener, and lets them go on unmount", () => {
    const target: { current: HTMLElement | null } = { current: null };
    const { container, unmount } = render(<Holder target={target} />);
    const seenByRoot = vi.fn();
    container.addEventListener("timeupdate", seenByRoot, true);

    const audio = document.createElement("audio");
    target.current!.append(audio);
    audio.dispatchEvent(new Event("timeupdate"));

    expect(document.body.contains(audio)).toBe(true);
    expect(container.contains(audio)).toBe(false);
    expect(target.current!.hidden).toBe(true);
    expect(seenByRoot).not.toHaveBeenCalled();

    unmount();
    expect(target.current).toBeNull();
    expect(document.body.contains(audio)).toBe(false);
  });
});
