import { useState } from "react";
import type { ApiClient } from "../core/api/apiClient";
import type { Channel } from "../core/records/communities";
import { ChannelDialogFrame } from "./ChannelDialogFrame";
import { parseUserLimit, userLimitOf } from "./channelMap/userLimit";
import { UserLimitField } from "./UserLimitField";

interface UserLimitDialogProps {
  api: ApiClient;
  channel: Channel;
  onClose: () => void;
  onError: (error: unknown) => void;
}

export function UserLimitDialog({
  api,
  channel,
  onClose,
  onError,
}: UserLimitDialogProps) {
  const current = userLimitOf(channel);
  const [text, setText] = useState(current > 0 ? String(current) : "");
  const limit = parseUserLimit(text);

  const save = async () => {
    if (limit === null) return;
    if (limit === current) return onClose();
    try {
      await api.updateChannel(channel.id, { user_limit: limit });
      onClose();
    } catch (error) {
      onError(error);
    }
  };

  return (
    <ChannelDialogFrame
      title={`Лимит людей в «${channel.name}»`}
      ready={limit !== null}
      onSubmit={save}
      onClose={onClose}
    >
      <UserLimitField value={text} onChange={setText} autoFocus />
      <p className="hint">
        Если людей уже больше, никого не отключим, но новые не войдут. Когда
        мест нет, можно встать в очередь: это право настраивается в ролях.
      </p>
    </ChannelDialogFrame>
  );
}
