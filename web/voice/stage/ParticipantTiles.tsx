import { useRef, useState, type MouseEvent } from "react";
import { Menu, useContextMenu, useFlipGrid, type MenuItem } from "../../kit";
import { CompactTile } from "./CompactTile";
import { CrowdView } from "./CrowdView";
import { InviteTile } from "./InviteTile";
import { participantMenuItems } from "./participantMenu";
import { ParticipantTile } from "./ParticipantTile";
import { TileDetails } from "./TileDetails";
import { largeColumns, tileTier } from "./tileTier";
import {
  displayName,
  type StageParticipant,
  type StagePerson,
} from "./tileState";

interface ParticipantTilesProps {
  participants: readonly StageParticipant[];
  people: ReadonlyMap<string, StagePerson>;
  onVolume: (identity: string, volume: number) => void;
  onInvite?: () => void;
  extraMenu: (p: StageParticipant) => readonly MenuItem[];
}

export function ParticipantTiles({
  participants,
  people,
  onVolume,
  onInvite,
  extraMenu,
}: ParticipantTilesProps) {
  const tier = tileTier(participants.length);
  const gridClass =
    tier === "l"
      ? `tiles tiles-l cols-${largeColumns(participants.length, !!onInvite)}`
      : `tiles tiles-${tier}`;
  const grid = useRef<HTMLDivElement>(null);
  // The tiles' places follow who is in the room and the grid's shape, not what they show.
  useFlipGrid(
    grid,
    [gridClass, !!onInvite, ...participants.map((p) => p.identity)].join("\n"),
  );
  const menu = useContextMenu<string>();
  const [chosen, setChosen] = useState<string | null>(null);
  const choose = (identity: string) =>
    setChosen((now) => (now === identity ? null : identity));

  const openMenu = (
    event: MouseEvent,
    p: StageParticipant,
    anchor?: HTMLElement,
  ) => {
    event.preventDefault();
    if (anchor) menu.openAt(anchor.getBoundingClientRect(), p.identity);
    else menu.open(event, p.identity);
  };
  const menuOf = menu.target
    ? participants.find((p) => p.identity === menu.target)
    : undefined;
  const menuItems = menuOf
    ? participantMenuItems(
        menuOf,
        displayName(menuOf, people.get(menuOf.identity)),
        onVolume,
        extraMenu(menuOf),
      )
    : [];
  const details = chosen
    ? participants.find((p) => p.identity === chosen)
    : undefined;

  return (
    <>
      {tier === "x" ? (
        <CrowdView
          participants={participants}
          people={people}
          selected={chosen}
          onSelect={choose}
          onMenu={openMenu}
        />
      ) : (
        <div ref={grid} className={gridClass}>
          {participants.map((p) =>
            tier === "s" ? (
              <CompactTile
                key={p.identity}
                participant={p}
                person={people.get(p.identity)}
                selected={chosen === p.identity}
                onSelect={() => choose(p.identity)}
                onMenu={(event) => openMenu(event, p)}
              />
            ) : (
              <ParticipantTile
                key={p.identity}
                participant={p}
                person={people.get(p.identity)}
                tier={tier}
                onMenu={(event, anchor) => openMenu(event, p, anchor)}
              />
            ),
          )}
          {onInvite && <InviteTile onInvite={onInvite} hint={tier !== "s"} />}
        </div>
      )}
      {details && (tier === "s" || tier === "x") && (
        <TileDetails
          participant={details}
          person={people.get(details.identity)}
          onVolume={onVolume}
          onClose={() => setChosen(null)}
        />
      )}
      {tier === "x" && onInvite && (
        <button type="button" className="button" onClick={onInvite}>
          Пригласить в канал
        </button>
      )}
      {menu.anchor && menuItems.length > 0 && (
        <Menu anchor={menu.anchor} items={menuItems} onClose={menu.close} />
      )}
    </>
  );
}
