import { useEffect, useMemo, useRef, useState } from "react";
import {
  dragSourceProps,
  dropTargetProps,
  toast,
  type MenuItem,
} from "../../kit";
import type { Channel } from "../../core/records/communities";
import {
  createParty,
  dropOnChannel,
  gather,
  type PeopleActionDeps,
} from "./peopleActions";
import { partyItems } from "./partyItems";
import {
  PEOPLE_SCOPE,
  type PeopleDropTarget,
  type PeopleSelection,
} from "./peopleSelection";
import { extended, toggled } from "./selectionRules";

const NOBODY: ReadonlySet<string> = new Set();

export interface PeopleSelectionArgs extends Omit<
  PeopleActionDeps,
  "clear" | "claim" | "release"
> {
  teamItems: (channel: Channel) => MenuItem[];
  badgeItems: (userId: string) => MenuItem[];
  /**
   * What the selection's menus are made of (the community, rights, badges, who is in the
   * user's voice channel): the selection is a new object only when one of these or the
   * selection itself changed, so what it is handed to renders only then.
   */
  menuInputs: readonly unknown[];
}

/**
 * The workspace's selection of people and their drag: who is selected, what is dragged and
 * over which target, and the party lock that keeps one party request at a time.
 */
export function usePeopleSelection(args: PeopleSelectionArgs) {
  const [ids, setIds] = useState<ReadonlySet<string>>(NOBODY);
  const [partyBusy, setPartyBusy] = useState(false);
  const [dragIds, setDragIds] = useState<ReadonlySet<string>>(NOBODY);
  const [dropOver, setDropOver] = useState<string | null>(null);
  const anchor = useRef<string | null>(null);
  const busy = useRef(false);
  const selected = useRef(ids);
  selected.current = ids;
  const targets = useRef(new Map<string, PeopleDropTarget>());

  const clear = () => setIds(NOBODY);
  const communityId = args.ws.detail?.community.id ?? null;
  useEffect(() => setIds(NOBODY), [communityId]);
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || selected.current.size === 0) return;
      if (document.querySelector(".dialog")) return;
      setIds(NOBODY);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);

  // The selection's actions read the latest arguments through this, so they keep their
  // identity from one render to the next.
  const latest = useRef(args);
  latest.current = args;
  const depsNow = (): PeopleActionDeps => ({
    ...latest.current,
    clear,
    claim: () => {
      if (busy.current) return false;
      busy.current = true;
      setPartyBusy(true);
      return true;
    },
    release: () => {
      busy.current = false;
      setPartyBusy(false);
    },
  });

  const selection = useMemo<PeopleSelection>(() => {
    const gatherIds = (list: string[]) => void gather(depsNow(), list);
    const self: PeopleSelection = {
      ids,
      toggle(id) {
        anchor.current = id;
        setIds((now) => toggled(now, id));
      },
      extend(id, orderedIds) {
        const range = extended(ids, anchor.current, id, orderedIds);
        if (range) setIds(range);
        else self.toggle(id);
      },
      clear,
      gather: gatherIds,
      partyItems: (list) =>
        partyItems(
          {
            ...latest.current,
            detail: latest.current.ws.detail,
            gather: gatherIds,
          },
          list,
        ),
      teamItems: (channel) => latest.current.teamItems(channel),
      badgeItems: (userId) => latest.current.badgeItems(userId),
      dragging: dragIds.size > 0,
      dropOver,
      dragIds,
      dragProps: (userId) =>
        dragSourceProps(() => {
          const now = selected.current;
          const carried = now.has(userId) ? [...now] : [userId];
          return {
            scope: PEOPLE_SCOPE,
            count: carried.length,
            onStart: () => setDragIds(new Set(carried)),
            onOver: (key) => setDropOver(key),
            canDrop: (key) => !targets.current.get(key)?.full?.(carried),
            onRefused: () => toast("Там нет мест", { kind: "info" }),
            onDrop: (key) => {
              const target = targets.current.get(key);
              if (!target) return false;
              target.onDrop(carried);
            },
            onEnd: () => {
              setDragIds(NOBODY);
              setDropOver(null);
            },
          };
        }),
      dropProps(key, onDrop, options = {}) {
        targets.current.set(key, { onDrop, full: options.full });
        return dropTargetProps(PEOPLE_SCOPE, key);
      },
      dropOnChannel: (channel, list) =>
        void dropOnChannel(depsNow(), channel, list),
    };
    return self;
    // The arguments are read through `latest`; `menuInputs` says when they changed.
  }, [ids, dragIds, dropOver, ...args.menuInputs]);

  return {
    selection,
    partyBusy,
    createParty: () => void createParty(depsNow()),
  };
}
