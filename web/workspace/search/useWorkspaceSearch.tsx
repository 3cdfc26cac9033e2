import type { AnchorRect } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { RealtimeState } from "../../core/realtime";
import type { Channel } from "../../core/records/communities";
import type { FriendEntry } from "../../core/records/social";
import { SearchPalette } from "./SearchPalette";
import type { SearchAction, SearchRow } from "./searchScopes";
import { useJumpToMessage } from "./useJumpToMessage";

interface WorkspaceSearchArgs {
  api: ApiClient;
  meId: string;
  ws: RealtimeState;
  friends: readonly FriendEntry[] | null;
  actions: readonly SearchAction[];
  open: boolean;
  onClose: () => void;
  openProfile: (userId: string, anchor: AnchorRect) => void;
  onChannel: (channel: Channel) => void;
}

/** Where a person's card opens from the palette: under it, near the top middle. */
const paletteAnchor = (): AnchorRect =>
  new DOMRect(window.innerWidth / 2 - 160, 48, 0, 0);

/**
 * The palette while it is open, and the message a jump found for the open channel's chat.
 */
export function useWorkspaceSearch(args: WorkspaceSearchArgs) {
  const { ws } = args;
  const { found, jump } = useJumpToMessage(ws, args.onChannel);

  const onOpen = (row: SearchRow) => {
    if (row.kind === "person")
      args.openProfile(row.person.user.id, paletteAnchor());
    else if (row.kind === "channel")
      jump({
        communityId: row.channel.community_id,
        channelId: row.channel.id,
      });
    else if (row.kind === "message")
      jump({
        communityId: row.message.community_id,
        channelId: row.message.channel_id,
        messageId: row.message.id,
      });
  };

  return {
    focus: found,
    palette: args.open ? (
      <SearchPalette
        api={args.api}
        detail={ws.detail}
        friends={args.friends}
        actions={args.actions}
        meId={args.meId}
        onOpen={onOpen}
        onClose={args.onClose}
      />
    ) : null,
  };
}
