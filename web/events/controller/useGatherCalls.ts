import { useCallback, useEffect, useRef, useState } from "react";
import { toast } from "../../kit";
import type { SocketEvent, Subscriber } from "../../core/realtime";
import type { Call } from "../../core/records/events";
import type { EventsApi } from "../store/eventsApi";
import { eventToastError } from "./eventToastError";

// The gathering calls of the selected community: announced when first seen, kept with the
// local time each copy arrived (the card counts down by the service's clock), and acted on
// one at a time per call.

export interface CallEntry {
  call: Call;
  /** Local ms when this copy arrived. */
  at: number;
}

export interface GatherCallsArgs {
  api: EventsApi;
  subscribe: (fn: Subscriber) => () => void;
  communityId: string | null;
  meId: string;
  dnd: boolean;
  sound: () => boolean;
  cue: () => void;
  now?: () => number;
}

export type CallAction = "join" | "leave" | "start" | "cancel";

export interface GatherCalls {
  /** Open calls of the selected community. */
  open: CallEntry[];
  /** Calls with an action in flight; each call is acted on once at a time. */
  busy: ReadonlySet<string>;
  act(call: Call, action: CallAction): void;
  /** A call this page started: known, so it raises no announcement. */
  started(call: Call): void;
}

const isCall = (v: unknown): v is Call =>
  typeof v === "object" &&
  v !== null &&
  typeof (v as Call).id === "string" &&
  typeof (v as Call).state === "string";

export function useGatherCalls({
  api,
  subscribe,
  communityId,
  meId,
  dnd,
  sound,
  cue,
  now = Date.now,
}: GatherCallsArgs): GatherCalls {
  const [calls, setCalls] = useState<ReadonlyMap<string, CallEntry>>(new Map());
  const [busy, setBusy] = useState<ReadonlySet<string>>(new Set());
  const pending = useRef(new Set<string>());
  const seen = useRef(new Set<string>());
  const live = useRef({ communityId, dnd, sound, cue, now });
  live.current = { communityId, dnd, sound, cue, now };

  const store = useCallback((call: Call) => {
    setCalls((map) =>
      new Map(map).set(call.id, { call, at: live.current.now() }),
    );
  }, []);

  useEffect(() => {
    setCalls(new Map());
    if (communityId === null) return;
    let selected = true;
    api.calls(communityId).then(
      (list) => {
        if (!selected) return;
        for (const call of list) seen.current.add(call.id);
        const at = live.current.now();
        // A copy that came over the socket meanwhile is newer than the list.
        setCalls((map) => {
          const next = new Map(map);
          for (const call of list)
            if (!next.has(call.id)) next.set(call.id, { call, at });
          return next;
        });
      },
      () => {},
    );
    return () => {
      selected = false;
    };
  }, [api, communityId]);

  const join = useCallback(
    (call: Call) =>
      api
        .joinCall(call.id, true)
        .then(store, (error) =>
          toast(eventToastError(error), { kind: "error" }),
        ),
    [api, store],
  );

  useEffect(() => {
    const updated = (call: Call) => {
      const { dnd: quiet } = live.current;
      const first = !seen.current.has(call.id);
      seen.current.add(call.id);
      // Kept whatever the community: one that arrives while the community is still loading
      // shows once it is; the cards show only the selected community's.
      store(call);
      const mine = call.by_id === meId;
      if (
        first &&
        call.state === "open" &&
        !mine &&
        !quiet &&
        !call.base.includes(meId)
      ) {
        toast(`Нужно ещё ${call.need} в «${call.channel_name}»`, {
          title: `${call.by}: ${call.title}`,
          icon: "users",
          duration: 12_000,
          action: { label: "В деле", onClick: () => void join(call) },
        });
        if (live.current.sound()) live.current.cue();
      }
      if (call.state === "done" && (mine || call.joined.includes(meId)))
        toast(
          mine
            ? `${call.count} из ${call.total}, все «в деле» идут в «${call.channel_name}»`
            : `Переходим в «${call.channel_name}»`,
          {
            kind: "success",
            title:
              call.need === 0
                ? `${call.title}: набрали`
                : `${call.title}: начали`,
          },
        );
      if (call.state === "expired" && mine)
        toast("За 15 минут не набралось", {
          title: `${call.title}: сбор погас`,
          icon: "clock",
        });
    };
    return subscribe((event: SocketEvent) => {
      if (event.type === "call.updated" && isCall(event.data.call))
        updated(event.data.call);
    });
  }, [subscribe, meId, store, join]);

  const act = useCallback(
    (call: Call, action: CallAction) => {
      // A second press on the same call while its first runs is dropped; other calls go on.
      if (pending.current.has(call.id)) return;
      pending.current.add(call.id);
      setBusy(new Set(pending.current));
      const request =
        action === "join" || action === "leave"
          ? api.joinCall(call.id, action === "join")
          : action === "start"
            ? api.startCallNow(call.id)
            : api.cancelCall(call.id);
      request
        .then(store, (error) =>
          toast(eventToastError(error), { kind: "error" }),
        )
        .finally(() => {
          pending.current.delete(call.id);
          setBusy(new Set(pending.current));
        });
    },
    [api, store],
  );

  const started = useCallback(
    (call: Call) => {
      seen.current.add(call.id);
      store(call);
    },
    [store],
  );

  const open = [...calls.values()].filter(
    (e) => e.call.state === "open" && e.call.community_id === communityId,
  );
  return { open, busy, act, started };
}
