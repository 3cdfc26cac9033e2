import { useCallback, useEffect, useRef, useState } from "react";
import { toast } from "../../kit";
import { ApiError } from "../../core/api/apiError";
import { requestAttention } from "../../core/bridge";
import type { RealtimeState } from "../../core/realtime";
import { playSound } from "../../voice";
import { readReadyCheck } from "./readyCheckRecord";
import { ReadyCheckTracker, type ReadyCheckView } from "./readyCheckTracker";
import { storeReadySeconds } from "./readySeconds";

/** The four calls of `ApiClient` a ready check makes; each answers the whole record. */
export interface ReadyCheckApi {
  startReadyCheck(channelId: string, seconds: number): Promise<unknown>;
  againReadyCheck(channelId: string): Promise<unknown>;
  cancelReadyCheck(channelId: string): Promise<unknown>;
  answerReadyCheck(channelId: string, ready: boolean): Promise<unknown>;
}

/** The clock and the side effects, replaceable in tests. */
export interface ReadyCheckDeps {
  now: () => number;
  cue: (cue: "ready" | "readyLate") => void;
  attention: () => void;
}

const PAGE_DEPS: ReadyCheckDeps = {
  now: () => Date.now(),
  cue: (cue) => playSound(cue),
  attention: () => void requestAttention(),
};

const RUNNING_TICK_MS = 250;
const RESULT_TICK_MS = 1_000;

export interface ReadyCheckHandle {
  view: ReadyCheckView | null;
  start(seconds: number): void;
  answer(ready: boolean): void;
  cancel(): void;
  again(): void;
  close(): void;
}

/**
 * The ready check of the voice channel the user is in (channelId, or null out of voice):
 * follows the socket, counts down on the local clock and sends the user's actions.
 */
export function useReadyCheck(
  api: ReadyCheckApi,
  subscribe: RealtimeState["subscribe"],
  channelId: string | null,
  me: string,
  deps: ReadyCheckDeps = PAGE_DEPS,
): ReadyCheckHandle {
  const [tracker] = useState(() => new ReadyCheckTracker(me));
  const [now, setNow] = useState(deps.now);
  const [, setVersion] = useState(0);
  const live = useRef({ api, channelId, deps });
  live.current = { api, channelId, deps };
  const sending = useRef<string | null>(null);

  const apply = useCallback(
    (raw: unknown) => {
      const check = readReadyCheck(raw);
      if (!check) return;
      const { deps: d } = live.current;
      const t = d.now();
      if (tracker.receive(check, t)) {
        d.cue("ready");
        d.attention();
      }
      setNow(t);
      setVersion((v) => v + 1);
    },
    [tracker],
  );

  useEffect(
    () =>
      subscribe((event) => {
        if (event.type === "ready.check") apply(event.data);
      }),
    [subscribe, apply],
  );

  useEffect(() => setNow(live.current.deps.now()), [channelId]);

  const view = tracker.view(channelId, now);
  const tickMs = view
    ? view.status === "run"
      ? RUNNING_TICK_MS
      : RESULT_TICK_MS
    : null;
  useEffect(() => {
    if (tickMs === null) return;
    const timer = setInterval(() => setNow(live.current.deps.now()), tickMs);
    return () => clearInterval(timer);
  }, [tickMs]);

  useEffect(() => {
    if (tracker.takeLateCue(view)) live.current.deps.cue("readyLate");
  });

  const send = useCallback(
    (call: (api: ReadyCheckApi) => Promise<unknown>, failure: string) =>
      call(live.current.api).then(apply, (error: unknown) => {
        toast(error instanceof ApiError ? error.message : failure, {
          kind: "error",
        });
      }),
    [apply],
  );

  const inChannel = useCallback(
    (
      call: (api: ReadyCheckApi, channel: string) => Promise<unknown>,
      failure: string,
    ) => {
      const channel = live.current.channelId;
      if (channel) void send((a) => call(a, channel), failure);
    },
    [send],
  );

  const start = useCallback(
    (seconds: number) =>
      inChannel((a, channel) => {
        storeReadySeconds(channel, seconds);
        return a.startReadyCheck(channel, seconds);
      }, "Не получилось начать проверку"),
    [inChannel],
  );

  const answer = useCallback(
    (ready: boolean) => {
      const check = tracker.running(
        live.current.channelId,
        live.current.deps.now(),
      );
      const mine = check?.participants.find((p) => p.user_id === me)?.state;
      if (!check || !mine || mine === "left") return;
      if (mine === (ready ? "ready" : "not_ready")) return;
      // A key held down or pressed twice must not send the same answer again meanwhile.
      const key = `${check.id} ${ready}`;
      if (sending.current === key) return;
      sending.current = key;
      void send(
        (a) => a.answerReadyCheck(check.channel_id, ready),
        "Ответ не дошёл",
      ).finally(() => {
        if (sending.current === key) sending.current = null;
      });
    },
    [tracker, me, send],
  );

  const again = useCallback(
    () =>
      inChannel(
        (a, channel) => a.againReadyCheck(channel),
        "Не получилось спросить ещё раз",
      ),
    [inChannel],
  );
  const cancel = useCallback(
    () =>
      inChannel(
        (a, channel) => a.cancelReadyCheck(channel),
        "Не получилось отменить",
      ),
    [inChannel],
  );
  const close = useCallback(() => {
    tracker.close();
    setVersion((v) => v + 1);
  }, [tracker]);

  return { view, start, answer, cancel, again, close };
}
