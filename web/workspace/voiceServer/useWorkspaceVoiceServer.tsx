import { useState } from "react";
import type { ConnectionFigures } from "../../core/signedIn/features";
import {
  VoiceServerDialog,
  type VoiceServerApi,
} from "../../voice/serverDialog";
import { useVoiceServerLabel } from "./useVoiceServerLabel";

interface WorkspaceVoiceServerArgs {
  api: VoiceServerApi;
  /** The voice channel the user is in, or null. */
  channelId: string | null;
  connected: boolean;
  /** The user's own connection, read when a lag vote is sent. */
  ownFigures: () => ConnectionFigures;
}

/** The voice server's label for the voice bar, and its dialog opened from there. */
export function useWorkspaceVoiceServer({
  api,
  channelId,
  connected,
  ownFigures,
}: WorkspaceVoiceServerArgs) {
  const [open, setOpen] = useState(false);
  const { label, refresh } = useVoiceServerLabel(api, channelId, connected);
  const dialog =
    open && channelId !== null ? (
      <VoiceServerDialog
        api={api}
        channelId={channelId}
        ownFigures={ownFigures}
        onClose={() => {
          setOpen(false);
          // A switch made in the dialog changes the server the bar names.
          refresh();
        }}
      />
    ) : null;
  return { label, refresh, openDialog: () => setOpen(true), dialog };
}
