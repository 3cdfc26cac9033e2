import { buildAppLink } from "../links/appLink";

interface AppStripProps {
  invite: string | null;
  inviteChannel: string | null;
  latest: { version: string; url: string } | null;
}

/** The web version advertises the desktop build, and offers to open an invite there. */
export function AppStrip({ invite, inviteChannel, latest }: AppStripProps) {
  if (invite === null && latest === null) return null;
  const appLink =
    invite === null
      ? null
      : buildAppLink(
          inviteChannel
            ? { kind: "invite", code: invite, channelId: inviteChannel }
            : { kind: "invite", code: invite },
        );
  return (
    <aside className="app-strip">
      <img src="/brand/pelk-icon-16.svg" width={24} height={24} alt="" />
      <div className="app-strip-text">
        <strong>pelk для Windows</strong>
        <span className="hint">
          Рация поверх игр{latest ? ` · версия ${latest.version}` : ""}
        </span>
      </div>
      <div className="app-strip-actions">
        {appLink && (
          <a className="button button-small" href={appLink}>
            Открыть в приложении
          </a>
        )}
        {latest && (
          <a
            className="button button-small button-quiet"
            href={latest.url}
            target="_blank"
            rel="noopener noreferrer"
          >
            Скачать
          </a>
        )}
      </div>
    </aside>
  );
}
