import { Icon } from "../../kit";
import { UserAvatar } from "../../chat/UserAvatar";
import { Highlight } from "./Highlight";
import type { SearchRow } from "./searchScopes";

const dayMonth = new Intl.DateTimeFormat("ru-RU", {
  day: "numeric",
  month: "short",
});

/** A message's day as "3 февр."; an unreadable time shows nothing. */
export function shortDate(iso: string): string {
  const at = new Date(iso);
  return Number.isNaN(at.getTime()) ? "" : dayMonth.format(at);
}

/** What one palette row shows; every name and snippet is plain text. */
export function SearchRowView({
  row,
  query,
}: {
  row: SearchRow;
  query: string;
}) {
  switch (row.kind) {
    case "channel": {
      const { channel } = row;
      return (
        <>
          <Icon
            name={channel.kind === "voice" ? "speaker" : "hash"}
            size={16}
          />
          <span className="search-row-main">
            <Highlight text={channel.name} query={query} />
          </span>
          <small className="search-row-sub">{channel.community_name}</small>
          {channel.kind === "voice" && (
            <span className="search-row-end">Войти</span>
          )}
        </>
      );
    }
    case "person": {
      const { user, friend } = row.person;
      return (
        <>
          <UserAvatar user={user} />
          <span className="search-row-main">
            <Highlight text={user.display_name} query={query} />
          </span>
          {user.handle && (
            <small className="search-row-sub">
              @<Highlight text={user.handle} query={query} />
            </small>
          )}
          {friend && <span className="search-row-end">в друзьях</span>}
        </>
      );
    }
    case "message": {
      const { message } = row;
      return (
        <>
          <UserAvatar user={message.author} />
          <span className="search-row-main">
            <b>{message.author.display_name}</b>
            {": "}
            <span className="search-snippet">
              <Highlight text={message.snippet} query={query} />
            </span>
          </span>
          <span className="search-row-end" data-tip={message.community_name}>
            #{message.channel_name}, {shortDate(message.created_at)}
          </span>
        </>
      );
    }
    case "action": {
      const { action } = row;
      return (
        <>
          <Icon name={action.icon} size={16} />
          <span className="search-row-main">
            <Highlight text={action.title} query={query} />
          </span>
          {action.keys && (
            <span className="search-row-end search-keys">
              {action.keys.split(" ").map((key) => (
                <kbd key={key}>{key}</kbd>
              ))}
            </span>
          )}
        </>
      );
    }
    case "more":
      return (
        <>
          <Icon name="chevronRight" size={16} />
          <span className="search-row-main">Показать ещё {row.count}</span>
        </>
      );
  }
}
