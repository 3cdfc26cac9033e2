import { NoticeBar } from "../../core/notices";
import { RejoinBanner } from "../../core/updates/RejoinBanner";
import { UpdateBanner } from "../../core/updates/UpdateBanner";
import { DismissButton } from "../DismissButton";
import type { StripView } from "../stripTypes";
import { TopStrip } from "../TopStrip";
import { TopStrips } from "../TopStrips";
import { useWorkspace } from "../workspaceContext";

const failure = (text: string, dismiss: () => void): StripView => ({
  tone: "bad",
  icon: "warning",
  text,
  actions: <DismissButton onClick={dismiss} />,
});

/** The strips over the main view: updates, rejoin, notices, link, moderation, errors. */
export function MainStrips() {
  const w = useWorkspace();
  const { inVoice, voice, ws, nav, notice, onDismissNotice } = w;
  return (
    <TopStrips>
      <UpdateBanner
        apiBase={w.api.base}
        voiceChannelName={inVoice ? (w.voiceChannel?.name ?? null) : null}
        onBeforeInstall={w.onBeforeUpdate}
        onInstallFailed={w.onUpdateFailed}
      />
      {w.rejoinChannelName && !inVoice && (
        <RejoinBanner
          channelName={w.rejoinChannelName}
          viaLink={w.rejoinViaLink}
          onRejoin={w.onRejoin}
          onDismiss={w.onDismissRejoin}
        />
      )}
      <NoticeBar notices={w.notices} />
      <TopStrip
        view={
          notice
            ? {
                tone: "ok",
                icon: "info",
                text: notice,
                actions: onDismissNotice && (
                  <DismissButton onClick={onDismissNotice} />
                ),
              }
            : null
        }
      />
      <TopStrip view={w.connection.view} />
      <TopStrip view={w.moderationStrip} />
      <TopStrip view={w.events.stripView} />
      <TopStrip
        alert
        view={ws.error ? failure(ws.error, ws.clearError) : null}
      />
      {/* A join that failed leaves no room to show its reason in. */}
      <TopStrip
        alert
        view={
          voice.state.error && !(nav.view.kind === "voice" && inVoice)
            ? failure(voice.state.error, voice.clearError)
            : null
        }
      />
    </TopStrips>
  );
}
