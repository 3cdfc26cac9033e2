import { describe, expect, it } from "vitest";
import type { RemoteAudioTrack as LiveKitRemoteAudio } from "livekit-client";
import { wrapRemoteAudio } from "./livekitRoom";

// The library's own bookkeeping, as it behaves when a subscription ends: it detaches the track
// itself first, so a later detach() of its own answers nothing.
function libraryTrack() {
  let attached: HTMLMediaElement[] = [];
  return {
    attach: () => {
      const element = document.createElement("audio");
      attached.push(element);
      return element;
    },
    detach: () => {
      const elements = attached;
      attached = [];
      return elements;
    },
  } as unknown as LiveKitRemoteAudio;
}

describe("a remote track's elements", () => {
  it("are handed back on detach even when the library detached them first", () => {
    const track = libraryTrack();
    const wrapper = wrapRemoteAudio(track);
    const element = wrapper.attach();
    document.body.appendChild(element);
    track.detach();
    const detached = wrapper.detach();
    expect(detached).toEqual([element]);
    for (const e of detached) e.remove();
    expect(document.querySelectorAll("audio")).toHaveLength(0);
  });

  it("are handed back once: a second detach answers none", () => {
    const wrapper = wrapRemoteAudio(libraryTrack());
    const first = wrapper.attach();
    const second = wrapper.attach();
    expect(wrapper.detach()).toEqual([first, second]);
    expect(wrapper.detach()).toEqual([]);
  });
});
