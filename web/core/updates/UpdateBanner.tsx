import { useState } from "react";
import { Icon, PelkinDots, Swap, useDesign, type IconName } from "../../kit";
import { splitReleaseNotes } from "./releaseNotes";
import {
  useUpdateBanner,
  type BannerPhase,
  type UpdateBannerArgs,
} from "./useUpdateBanner";
import "./updateBanner.css";

function stateText(
  phase: BannerPhase,
  version: string,
  percent: number | null,
  inVoice: boolean,
) {
  switch (phase) {
    case "downloading":
      return `Загружаем обновление${percent === null ? "…" : ` · ${percent}%`}`;
    case "ready":
      return `Версия ${version} скачана. ${
        inVoice
          ? "При перезапуске голос прервётся на пару секунд."
          : "Осталось перезапустить pelk."
      }`;
    case "installing":
      return "Устанавливаем, pelk перезапустится сам…";
    default:
      return (
        <>
          Доступна версия <strong>{version}</strong>
        </>
      );
  }
}

function leadingIcon(
  failed: boolean,
  busy: boolean,
  phase: BannerPhase,
): IconName | "wait" {
  if (failed) return "warning";
  if (busy) return "wait";
  return phase === "ready" ? "check" : "refresh";
}

/** The offer of a new desktop version at the top of the workspace, through to the restart. */
export function UpdateBanner(props: UpdateBannerArgs) {
  const banner = useUpdateBanner(props);
  const [notesOpen, setNotesOpen] = useState(false);
  const trial = useDesign() === "v2-light";
  const { found, phase, error, busy } = banner;
  if (banner.hidden || found === null) return null;

  const notes = splitReleaseNotes(found.notes);
  const failed = error !== null;
  const text = stateText(
    phase,
    found.version,
    banner.percent,
    props.voiceChannelName !== null,
  );
  const errorText = failed ? `Не удалось обновить: ${error}` : null;
  const classes = ["banner", "banner-update", "arrives"];
  if (trial) classes.push("strip-update");
  if (failed) classes.push("is-failed");
  const icon = leadingIcon(failed, busy, phase);
  const textKey = failed
    ? "failed"
    : phase === "idle"
      ? `offer-${found.version}`
      : phase;

  return (
    <div className={classes.join(" ")} role="status">
      {trial && (
        <span className="strip-ic" aria-hidden="true">
          <span key={icon} className="strip-ic-inner">
            {icon === "wait" ? <PelkinDots /> : <Icon name={icon} size={16} />}
          </span>
        </span>
      )}
      <span className="update-text">
        {trial ? (
          <Swap state={textKey}>{errorText ?? text}</Swap>
        ) : (
          <>
            <span>{text}</span>
            {errorText && <span className="update-error">{errorText}</span>}
          </>
        )}
      </span>
      {!busy && (
        <span className="banner-actions">
          {notes.length > 0 && (
            <button
              type="button"
              className="button"
              aria-expanded={notesOpen}
              onClick={() => setNotesOpen((open) => !open)}
            >
              Что нового
            </button>
          )}
          <button
            type="button"
            className="button button-primary"
            onClick={banner.act}
          >
            {phase === "ready"
              ? "Перезапустить"
              : failed
                ? "Повторить"
                : "Обновить"}
          </button>
          <button type="button" className="button" onClick={banner.later}>
            Позже
          </button>
        </span>
      )}
      {!trial && phase === "downloading" && (
        <progress
          className="update-progress"
          max={100}
          value={banner.percent ?? undefined}
        />
      )}
      {trial && (
        <span
          className="update-line"
          aria-hidden="true"
          style={{ width: `${banner.maxPercent}%` }}
        />
      )}
      {notesOpen && !busy && (
        <ul className="update-notes">
          {notes.map((item, i) => (
            <li key={i}>{item}</li>
          ))}
        </ul>
      )}
    </div>
  );
}
