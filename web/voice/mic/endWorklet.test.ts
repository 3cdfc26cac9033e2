import { afterEach, describe, expect, it, vi } from "vitest";
import { PROCESSOR_ENDED } from "./endWorklet";
import {
  closeAfterEndings,
  ENDING_LIMIT_MS,
  endWorkletNode,
} from "./endWorklet";

// A worklet told to end keeps its context open until its processor has answered its last
// block: closed earlier, the node and all it reaches would stay in the page for good.

function fakeContext(state: AudioContextState = "running") {
  return {
    state,
    close: vi.fn(async function (this: { state: AudioContextState }) {
      this.state = "closed";
    }),
  };
}

function fakeNode(context: ReturnType<typeof fakeContext>) {
  const posted: unknown[] = [];
  const node = {
    context,
    disconnect: vi.fn(),
    port: {
      onmessage: ((_event: { data: unknown }) => {}) as
        ((event: { data: unknown }) => void) | null,
      postMessage: (message: unknown) => void posted.push(message),
    },
  };
  /** The processor's last block, as its port tells the page. */
  const answer = (data: unknown) => node.port.onmessage?.({ data });
  return {
    node: node as unknown as AudioWorkletNode,
    posted,
    answer,
    port: node.port,
  };
}

afterEach(() => {
  vi.useRealTimers();
});

describe("ending worklets before their context closes", () => {
  it("closes the context only once every worklet told to end has answered its last block", async () => {
    const context = fakeContext();
    const gate = fakeNode(context);
    const leveler = fakeNode(context);
    void endWorkletNode(gate.node, { stop: true });
    void endWorkletNode(leveler.node, "destroy");
    expect(gate.node.disconnect).toHaveBeenCalled();
    expect([gate.posted, leveler.posted]).toEqual([
      [{ stop: true }],
      ["destroy"],
    ]);
    const closed = closeAfterEndings(context as unknown as AudioContext);
    // A report still on its way is not an end, and reaches no handler of the page.
    gate.answer({ levelDb: -40 });
    await Promise.resolve();
    expect(context.close).not.toHaveBeenCalled();
    gate.answer(PROCESSOR_ENDED);
    leveler.answer(PROCESSOR_ENDED);
    await closed;
    expect(context.close).toHaveBeenCalledOnce();
    expect([gate.port.onmessage, leveler.port.onmessage]).toEqual([null, null]);
  });

  it("closes at once when nothing is ending, and a later ending does not wait on an earlier context", async () => {
    const first = fakeContext();
    const node = fakeNode(first);
    const ended = endWorkletNode(node.node, { stop: true });
    node.answer(PROCESSOR_ENDED);
    await ended;
    const context = fakeContext();
    await closeAfterEndings(context as unknown as AudioContext);
    expect(context.close).toHaveBeenCalledOnce();
    await closeAfterEndings(first as unknown as AudioContext);
    expect(first.close).toHaveBeenCalledOnce();
  });

  it("closes a context whose audio thread never answers after the limit all the same", async () => {
    vi.useFakeTimers();
    const context = fakeContext("suspended");
    void endWorkletNode(fakeNode(context).node, { stop: true });
    const closed = closeAfterEndings(context as unknown as AudioContext);
    await vi.advanceTimersByTimeAsync(ENDING_LIMIT_MS - 1);
    expect(context.close).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    await closed;
    expect(context.close).toHaveBeenCalledOnce();
  });

  it("settles at once for a node on a closed context or one without a port", async () => {
    const closed = fakeContext("closed");
    await endWorkletNode(fakeNode(closed).node, { stop: true });
    const plain = { disconnect: vi.fn() } as unknown as AudioNode;
    await endWorkletNode(plain, { stop: true });
    expect(plain.disconnect).toHaveBeenCalled();
  });
});
