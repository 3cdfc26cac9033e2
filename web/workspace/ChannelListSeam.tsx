import { Icon } from "../kit";
import type { Channel, CommunityDetail } from "../core/records/communities";

interface ChannelListSeamProps {
  detail: CommunityDetail;
  textChannelId: string | null;
  onText: (channel: Channel) => void;
  /** Present when the user may create channels. */
  onAddChannel: ((kind: Channel["kind"]) => void) | null;
}

// The channel map proper (voice cards, drag and drop, menus) fills this place later; until
// then the sidebar lists the real channels so the user can move between text channels.
export function ChannelListSeam({
  detail,
  textChannelId,
  onText,
  onAddChannel,
}: ChannelListSeamProps) {
  return (
    <>
      <ul className="channel-list" aria-label="Каналы">
        {detail.channels
          .filter((c) => c.my_access !== "hidden")
          .map((channel) => (
            <li key={channel.id}>
              {channel.kind === "text" ? (
                <button
                  type="button"
                  className={
                    channel.id === textChannelId
                      ? "channel-row is-active"
                      : "channel-row"
                  }
                  aria-current={
                    channel.id === textChannelId ? "true" : undefined
                  }
                  onClick={() => onText(channel)}
                >
                  <Icon name="hash" size={16} />
                  <span>{channel.name}</span>
                </button>
              ) : (
                <span className="channel-row is-voice">
                  <Icon name="volume" size={16} />
                  <span>{channel.name}</span>
                  {(channel.voice?.length ?? 0) > 0 && (
                    <span className="hint">{channel.voice?.length}</span>
                  )}
                </span>
              )}
            </li>
          ))}
      </ul>
      {onAddChannel && (
        <div className="channel-add">
          <button
            type="button"
            className="link-button"
            onClick={() => onAddChannel("voice")}
          >
            Новый голосовой
          </button>
          <button
            type="button"
            className="link-button"
            onClick={() => onAddChannel("text")}
          >
            Новый текстовый
          </button>
        </div>
      )}
    </>
  );
}
