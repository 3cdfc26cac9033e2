import type { MouseEvent } from "react";
import type { dragSourceProps, MenuItem } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type {
  Channel,
  CommunityDetail,
  Member,
} from "../../core/records/communities";
import { wouldOverfill } from "../channelMap/userLimit";
import { canModerateVoice, moderationMenuItems } from "./moderationMenu";
import type { PeopleSelection } from "./peopleSelection";
import { personMenuItems } from "./personMenu";
import { applySelectionClick } from "./selectionRules";
import "./people.css";

/** What a person row of the channel map does with the selection and the drag. */
export interface OccupantSelect {
  selected: boolean;
  selectable: boolean;
  dragged: boolean;
  drag: ReturnType<typeof dragSourceProps> | null;
  /** The items of the row's moderation button, present when the user may moderate them. */
  menu: MenuItem[] | null;
  /** A click with Ctrl, Meta or Shift selects and stops; a plain one clears the selection. */
  onClick: (event: MouseEvent) => void;
  onMenu: ((event: MouseEvent) => void) | null;
}

export interface MapPeopleContext {
  api: ApiClient;
  ws: { detail: CommunityDetail; reportError: (error: unknown) => void };
  meId: string;
  myMember: Member | null;
  selection: PeopleSelection;
  /** Every shown row of every channel whose people are shown, in map order. */
  orderedIds: readonly string[];
  openMenu: (event: MouseEvent, items: MenuItem[]) => void;
}

export function occupantSelect(
  ctx: MapPeopleContext,
  person: { id: string; member: Member | null },
  channel: Channel,
): OccupantSelect {
  const { selection, ws } = ctx;
  const mine = person.id === ctx.meId;
  const member = person.member;
  const moderates = canModerateVoice(ws.detail, ctx.myMember, member);
  const selectable =
    !mine &&
    member !== null &&
    (moderates || selection.partyItems([person.id]).length > 0);
  const moderation =
    moderates && member
      ? moderationMenuItems(
          ctx.api,
          ws,
          ctx.myMember,
          member,
          ws.detail.channels,
          channel.id,
        )
      : null;
  const items = () => personMenuItems(selection, person.id, moderation);
  return {
    selected: selection.ids.has(person.id),
    selectable,
    dragged: selection.dragIds.has(person.id),
    drag: selectable || mine ? selection.dragProps(person.id) : null,
    menu: moderation ? items() : null,
    onClick: (event) => {
      if ((event.target as Element).closest(".voice-menu")) return;
      if (
        selectable &&
        applySelectionClick(event, selection, person.id, ctx.orderedIds)
      )
        event.stopPropagation();
      else selection.clear();
    },
    onMenu: selectable
      ? (event) => {
          event.preventDefault();
          event.stopPropagation();
          ctx.openMenu(event, items());
        }
      : null,
  };
}

/** A voice card as a drop target of people, and its look while people are dragged. */
export function cardDrop(selection: PeopleSelection, channel: Channel) {
  const classes: string[] = [];
  if (selection.dropOver === channel.id) classes.push("is-drop-over");
  if (selection.dragging)
    classes.push(
      wouldOverfill(channel, [...selection.dragIds])
        ? "is-drop-full"
        : "is-drop-ok",
    );
  const props = selection.dropProps(
    channel.id,
    (ids) => selection.dropOnChannel(channel, ids),
    { full: (ids) => wouldOverfill(channel, ids) },
  );
  return { props, classes };
}
