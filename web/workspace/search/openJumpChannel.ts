import { toast } from "../../kit";
import type { Channel } from "../../core/records/communities";

/** What the workspace does to show a channel a jump lands on. */
export interface JumpChannelPlaces {
  leaveHome: () => void;
  openText: (channelId: string) => void;
  /** The user's own voice channel: its room is already there to show. */
  ownVoiceChannelId: string | null;
  showVoice: () => void;
  join: (channel: Channel) => void;
  listenCommand?: (channel: Channel) => void;
}

/** Shows the channel as its kind asks: read, listened to, looked at or joined. */
export function openJumpChannel(channel: Channel, places: JumpChannelPlaces) {
  places.leaveHome();
  if (channel.my_access === "view")
    toast(`В «${channel.name}» пускают только роли, которым открыт доступ`);
  else if (channel.kind === "text") places.openText(channel.id);
  else if (channel.command) places.listenCommand?.(channel);
  else if (channel.id === places.ownVoiceChannelId) places.showVoice();
  else places.join(channel);
}
