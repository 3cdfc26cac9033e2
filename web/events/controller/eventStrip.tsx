import type { ReactNode } from "react";
import type { IconName } from "../../kit";
import type { Event } from "../../core/records/events";
import { eventKindOf, seatedUserIds } from "../model";

/** A top strip as the workspace shows it. */
export interface EventStripView {
  tone: "ok" | "warn";
  icon: IconName;
  text: ReactNode;
  actions: ReactNode;
}

interface EventStripArgs {
  event: Event;
  inChannel: boolean;
  channelName: string;
  /** People in the event's voice channel now. */
  here: number;
  onJoin: () => void;
  onHide: () => void;
}

const link = (label: string, onClick: () => void) => (
  <button type="button" className="link-button" onClick={onClick}>
    {label}
  </button>
);

/** The strip of a started event: in its channel, or elsewhere with the way in. */
export function eventStrip({
  event,
  inChannel,
  channelName,
  here,
  onJoin,
  onHide,
}: EventStripArgs): EventStripView {
  const icon = eventKindOf(event.kind).icon;
  if (inChannel)
    return {
      tone: "ok",
      icon,
      text: (
        <>
          <b>{event.name}</b> началась, вы в канале
        </>
      ),
      actions: link("Скрыть", onHide),
    };
  return {
    tone: "warn",
    icon,
    text: (
      <>
        <b>{event.name}</b> идёт, в «{channelName}» {here} из{" "}
        {seatedUserIds(event).length}
      </>
    ),
    actions: (
      <>
        {link("Войти", onJoin)}
        {link("Скрыть", onHide)}
      </>
    ),
  };
}
