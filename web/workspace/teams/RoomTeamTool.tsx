import { Icon } from "../../kit";
import { hasPermission } from "../../core/permissions";
import type { Channel, CommunityDetail } from "../../core/records/communities";
import { parentOf, teamChannelsOf } from "./teamItems";

interface RoomTeamToolProps {
  detail: Pick<CommunityDetail, "channels">;
  channel: Channel;
  perms: number;
  participantCount: number;
  onSplit: (channel: Channel) => void;
  onRegroup: (channel: Channel) => void;
}

/** The voice room's team button: split the room, or bring its teams back together. */
export function RoomTeamTool({
  detail,
  channel,
  perms,
  participantCount,
  onSplit,
  onRegroup,
}: RoomTeamToolProps) {
  if (!hasPermission(perms, "split_teams")) return null;
  const parent = parentOf(detail, channel);
  if (parent || teamChannelsOf(detail, channel).length > 0) {
    const home = parent ?? channel;
    return (
      <button
        type="button"
        className="button button-small"
        data-tip={`Все из команд обратно в «${home.name}»`}
        onClick={() => onRegroup(home)}
      >
        <Icon name="teams" size={14} /> Собрать обратно
      </button>
    );
  }
  if (channel.temporary || participantCount < 2) return null;
  return (
    <button
      type="button"
      className="button button-small"
      data-tip="Разделить на две команды, у каждой свой канал"
      onClick={() => onSplit(channel)}
    >
      <Icon name="teams" size={14} /> Команды
    </button>
  );
}
