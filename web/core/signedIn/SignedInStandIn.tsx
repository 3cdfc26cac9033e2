import { Icon } from "../../kit";
import { CommunityMark } from "../login/CommunityMark";
import { RejoinBanner } from "../updates/RejoinBanner";
import type { SignedInViewProps, SignedInVoice } from "./features";
import { LiveGlance } from "./LiveGlance";

// What the signed-in page shows until the workspace arrives: who is signed in, their
// communities, the loaded community's voice channels with the way in and out, and the way
// out of the account.
export function SignedInStandIn<V extends SignedInVoice>({
  me,
  ws,
  voice,
  voiceChannel,
  onJoinVoice,
  onLeaveVoice,
  notice,
  onDismissNotice,
  profileHandle,
  onLogout,
  rejoinChannelName,
  rejoinViaLink,
  onRejoin,
  onDismissRejoin,
}: SignedInViewProps<V>) {
  const communities = ws.communities ?? [];
  const voiceChannels = (ws.detail?.channels ?? []).filter(
    (c) => c.kind === "voice",
  );
  return (
    <>
      {rejoinChannelName && (
        <RejoinBanner
          channelName={rejoinChannelName}
          viaLink={rejoinViaLink}
          onRejoin={onRejoin}
          onDismiss={onDismissRejoin}
        />
      )}
      <main className="join">
        <section
          className="join-card signed-in"
          aria-labelledby="signed-in-name"
        >
          <p className="hint">Вы вошли как</p>
          <h1 id="signed-in-name" className="auth-title display-title">
            {me.display_name}
          </h1>
          <p className="hint signed-in-who">
            {me.is_guest
              ? "Гость"
              : (me.email ?? (me.handle ? `@${me.handle}` : ""))}
          </p>
          {communities.length > 0 && (
            <ul className="signed-in-communities" aria-label="Сообщества">
              {communities.map((community) => (
                <li key={community.id}>
                  <CommunityMark name={community.name} />
                  {community.name}
                </li>
              ))}
            </ul>
          )}
          {notice && (
            <p role="status" className="hint">
              {notice}{" "}
              <button
                type="button"
                className="button"
                onClick={onDismissNotice}
              >
                Скрыть
              </button>
            </p>
          )}
          {voiceChannels.length > 0 && (
            <ul aria-label="Голосовые каналы">
              {voiceChannels.map((channel) => (
                <li key={channel.id}>
                  <button
                    type="button"
                    className="button"
                    onClick={() => onJoinVoice(channel)}
                  >
                    {channel.name}
                  </button>
                </li>
              ))}
            </ul>
          )}
          {voiceChannel && (
            <section
              aria-label="Голос"
              data-state={voice.state.connectionState}
            >
              <p>{voiceChannel.name}</p>
              <ul aria-label="Сцена">
                {voice.state.participants.map((person) => (
                  <li key={person.identity} data-local={person.isLocal}>
                    {person.name}
                  </li>
                ))}
              </ul>
              <button type="button" className="button" onClick={onLeaveVoice}>
                Выйти из канала
              </button>
            </section>
          )}
          {profileHandle && (
            <p className="hint">
              Профиль @{profileHandle} откроется в рабочем пространстве.
            </p>
          )}
          <button
            type="button"
            className="button button-with-icon"
            onClick={onLogout}
          >
            <Icon name="logOut" size={16} />
            Выйти
          </button>
        </section>
      </main>
      <LiveGlance ws={ws} />
    </>
  );
}
