import type { ReactNode } from "react";
import {
  Avatar,
  BadgeMark,
  Icon,
  activeActivity,
  activityIcon,
  sinceText,
  statusLabel,
  untilText,
} from "../../kit";
import { openSteamProfile } from "../../core/bridge";
import { copyToClipboard } from "../../core/results";
import { bannerStyle, pictureUrl } from "./bannerStyle";
import type { ProfileCardData } from "./profileCardData";
import "./profile.css";

interface ProfileCardProps {
  data: ProfileCardData;
  footer?: ReactNode;
}

function StatusText({ data }: { data: ProfileCardData }) {
  const now = new Date();
  const { status, presence } = data;
  const activity = status === "offline" ? null : activeActivity(presence, now);
  if (activity) {
    const icon = activityIcon(activity.icon);
    const until = untilText(activity.until, now);
    return (
      <p className="card-status">
        {icon && <Icon name={icon} size={14} />}
        <span>{activity.text}</span>
        {until && <span className="card-status-until"> · {until}</span>}
      </p>
    );
  }
  if (status === "online") return null;
  const since =
    status === "away" || status === "dnd"
      ? sinceText(presence.presence_since, now)
      : null;
  return (
    <p className="card-status is-muted">
      {statusLabel(status, {}, now)}
      {since && ` · ${since}`}
    </p>
  );
}

function Section({ label, children }: { label: string; children: ReactNode }) {
  return (
    <section className="card-section">
      <h3 className="card-label">{label}</h3>
      {children}
    </section>
  );
}

function NowLine({ data }: { data: ProfileCardData }) {
  if (data.voice)
    return (
      <div className="card-now">
        <Icon name="speaker" size={16} />
        <span>В голосе · {data.voice.channelName}</span>
        {data.voice.onGo && (
          <button
            type="button"
            className="button button-small"
            onClick={data.voice.onGo}
          >
            Перейти
          </button>
        )}
      </div>
    );
  if (!data.call) return null;
  return (
    <div className="card-now">
      <Icon name="volumeOff" size={16} />
      <span>Не в голосе</span>
      <button
        type="button"
        className="button button-small"
        data-tip={data.call.label}
        onClick={data.call.onCall}
      >
        Позвать
      </button>
    </div>
  );
}

function SteamLine({
  steam,
}: {
  steam: NonNullable<ProfileCardData["steam"]>;
}) {
  const picture = pictureUrl(steam.avatar_url);
  const name = steam.name ?? steam.steam_id;
  return (
    <div className="card-steam">
      {picture ? (
        <img src={picture} alt="" width={24} height={24} />
      ) : (
        <Icon name="gamepad" size={24} />
      )}
      <span>
        Steam <b>{name}</b>
      </span>
      <button
        type="button"
        className="link-button"
        aria-label={`Открыть профиль Steam ${name}`}
        onClick={() => void openSteamProfile(steam.steam_id)}
      >
        Профиль
      </button>
    </div>
  );
}

/** A person's card: banner, avatar, name, handle, status, about, roles, voice and accounts. */
export function ProfileCard({ data, footer }: ProfileCardProps) {
  const { user } = data;
  const banner = bannerStyle(data.bannerUrl, data.bannerColor);
  const hasImage = pictureUrl(data.bannerUrl) !== null;
  return (
    <article
      className="profile-card"
      aria-label={`Профиль: ${user.display_name}`}
    >
      <div
        className={hasImage ? "card-banner has-image" : "card-banner"}
        style={banner}
      />
      <div className="card-head">
        <div className="card-avatar">
          <Avatar
            id={user.id}
            name={user.display_name}
            url={user.avatar_url}
            pelkin={user.pelkin}
            guest={user.is_guest}
            status={user.is_guest ? null : data.status}
          />
        </div>
        <h2 className="card-name">
          {user.display_name}
          {data.badge && <BadgeMark badge={data.badge} size={18} />}
          <span className="visually-hidden">
            , {statusLabel(data.status, {}, new Date())}
          </span>
        </h2>
        {user.handle ? (
          <button
            type="button"
            className="card-handle"
            aria-label={`Скопировать ник @${user.handle}`}
            data-tip="Скопировать ник"
            onClick={() =>
              void copyToClipboard(`@${user.handle}`, "Ник скопирован")
            }
          >
            @{user.handle}
          </button>
        ) : (
          <span className="card-handle is-guest">гость</span>
        )}
        <StatusText data={data} />
      </div>
      {data.about.trim() && (
        <Section label="О себе">
          <p className="card-about">{data.about}</p>
        </Section>
      )}
      {data.roles.length > 0 && (
        <Section
          label={data.communityName ? `Роли · ${data.communityName}` : "Роли"}
        >
          <ul className="card-roles">
            {data.roles.map((role) => (
              <li key={role.name} className="card-role">
                <span
                  className={role.color ? "role-dot" : "role-dot is-muted"}
                  style={role.color ? { background: role.color } : undefined}
                />
                {role.name}
              </li>
            ))}
          </ul>
        </Section>
      )}
      {(data.voice || data.call) && (
        <Section label="Сейчас">
          <NowLine data={data} />
        </Section>
      )}
      {data.steam && (
        <Section label="Аккаунты">
          <SteamLine steam={data.steam} />
        </Section>
      )}
      {footer && <div className="card-footer">{footer}</div>}
    </article>
  );
}
