import { useState } from "react";
import type { VoiceParticipantLike } from "../../core/signedIn/features";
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
  participants: readonly VoiceParticipantLike[];
}

/** The voice server's label for the voice bar, and its dialog opened from there. */
export function useWorkspaceVoiceServer({
  api,
  channelId,
  connected,
  participants,
}: WorkspaceVoiceServerArgs) {
  const [open, setOpen] = useState(false);
  const { label, refresh } = useVoiceServerLabel(api, channelId, connected);
  const dialog =
    open && channelId !== null ? (
      <VoiceServerDialog
        api={api}
        channelId={channelId}
        participants={participants}
        onClose={() => {
          setOpen(false);
          // A switch made in the dialog changes the server the bar names.
          refresh();
        }}
      />
    ) : null;
  return { label, refresh, openDialog: () => setOpen(true), dialog };
}
