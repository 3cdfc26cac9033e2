import { useState } from "react";
import type { ConnectionFigures } from "../../core/signedIn/features";
import { Icon } from "../../kit";
import { VoiceServerDialog, type VoiceServerApi } from "./VoiceServerDialog";

interface VoiceServerButtonProps {
  api: VoiceServerApi;
  channelId: string;
  ownFigures: () => ConnectionFigures;
}

/** Opens the voice server dialog of the channel the user talks in. */
export function VoiceServerButton(props: VoiceServerButtonProps) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button
        type="button"
        className="icon-button icon-button-ghost"
        aria-label="Голосовой сервер"
        data-tip="Голосовой сервер"
        onClick={() => setOpen(true)}
      >
        <Icon name="stream" size={16} />
      </button>
      {open && <VoiceServerDialog {...props} onClose={() => setOpen(false)} />}
    </>
  );
}
