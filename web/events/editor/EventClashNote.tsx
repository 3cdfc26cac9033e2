import type { Event, EventDraft } from "../../core/records/events";
import { overlappingEvents, timeRangeText } from "../model";
import type { EditorContext } from "./editorContext";

interface EventClashNoteProps {
  d: EventDraft;
  /** The draft's start in ms. */
  at: number;
  editing: Event | null;
  ctx: Pick<
    EditorContext,
    "mine" | "here" | "communityId" | "communityName" | "voiceChannels"
  >;
}

const more = (n: number) => (n > 1 ? ` и ещё ${n - 1}` : "");

/** A warning that the user, or the chosen voice channel, is taken at that time already. */
export function EventClashNote({ d, at, editing, ctx }: EventClashNoteProps) {
  const own = overlappingEvents(at, d.duration_min, ctx.mine, editing);
  const ownIds = new Set(own.map((e) => e.id));
  const channel =
    d.party || d.channel_id === null
      ? []
      : overlappingEvents(
          at,
          d.duration_min,
          ctx.here.filter(
            (e) =>
              !e.party && e.channel_id === d.channel_id && !ownIds.has(e.id),
          ),
          editing,
        );
  if (own.length === 0 && channel.length === 0) return null;
  const elsewhere = (e: Event) => {
    const name =
      e.community_id === ctx.communityId
        ? ""
        : ctx.communityName(e.community_id);
    return name ? ` в «${name}»` : "";
  };
  const channelName =
    ctx.voiceChannels.find((c) => c.id === d.channel_id)?.name ?? "этом канале";
  return (
    <div className="ev-warn ev-clash" role="status">
      {own.length > 0 && (
        <p>
          У вас в это время «{own[0].name}», {timeRangeText(own[0])}
          {elsewhere(own[0])}
          {more(own.length)}
        </p>
      )}
      {channel.length > 0 && (
        <p>
          В «{channelName}» в это время «{channel[0].name}»,{" "}
          {timeRangeText(channel[0])}
          {more(channel.length)}
        </p>
      )}
    </div>
  );
}
