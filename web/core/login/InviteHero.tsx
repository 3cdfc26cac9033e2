import { Icon, plural } from "../../kit";
import type { InvitePreview } from "../records/communities";
import { CommunityMark } from "./CommunityMark";

interface InviteHeroProps {
  preview: InvitePreview | null;
  failed: boolean;
}

export function InviteHero({ preview, failed }: InviteHeroProps) {
  if (preview === null) {
    return (
      <section className="invite-hero">
        <h1 className="auth-title display-title">
          {failed ? "Приглашение" : "Открываем приглашение…"}
        </h1>
      </section>
    );
  }
  const members = preview.member_count;
  return (
    <section className="invite-hero">
      <CommunityMark name={preview.community_name} />
      <p className="invite-hero-lead">Вас пригласили в сообщество</p>
      <h1 className="auth-title display-title">{preview.community_name}</h1>
      <p className="invite-hero-counts">
        {preview.online_count !== 0 && (
          <span className="invite-hero-online">
            {preview.online_count} в сети
          </span>
        )}
        <span>
          {members} {plural(members, ["участник", "участника", "участников"])}
        </span>
      </p>
      {preview.channel_name !== null && (
        <p className="invite-hero-channel">
          <Icon
            name={preview.channel_kind === "voice" ? "volume" : "hash"}
            size={15}
          />
          {"Зовут " +
            (preview.channel_kind === "voice" ? "в голосовой канал" : "в чат") +
            ` «${preview.channel_name}»`}
        </p>
      )}
    </section>
  );
}
