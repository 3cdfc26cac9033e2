import type { ReactNode } from "react";
import { Icon, type MenuItem } from "../../kit";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { inputModeLabel } from "../views";
import { SpeakingContext } from "../../core/signedIn/useSpeaking";
import { FiguresContext } from "../engine/useFigures";
import { LevelsContext } from "./levelsContext";
import { ParticipantTiles } from "./ParticipantTiles";
import type { StageParticipant, StagePerson } from "./tileState";
import "./stage.css";

interface VoiceRoomProps {
  voice: VoiceEngine;
  channelName: string;
  participants: readonly StageParticipant[];
  people: ReadonlyMap<string, StagePerson>;
  onOpenSettings: () => void;
  onInvite?: () => void;
  /** A moderator's items for another person's tile. */
  extraMenu?: (p: StageParticipant) => readonly MenuItem[];
  /** The header's controls before the room's own (mode and in-game window) and after them. */
  tools?: ReactNode;
  end?: ReactNode;
  /** The ready check's strip, in the workspace's strip container. */
  readyStrip?: ReactNode;
  linkDown?: boolean;
  listenOnly?: boolean;
  eventLine?: ReactNode;
  /** The desktop's in-game window; absent on the web. */
  overlay?: { open: boolean; toggle: (show: boolean) => void };
  /** The dock under the room carries the in-game window's button instead. */
  overlayInDock?: boolean;
}

export function VoiceRoom({
  voice,
  channelName,
  participants,
  people,
  onOpenSettings,
  onInvite,
  extraMenu,
  tools,
  end,
  readyStrip,
  linkDown,
  listenOnly,
  eventLine,
  overlay,
  overlayInDock = false,
}: VoiceRoomProps) {
  const { state } = voice;
  const settingsItem: MenuItem = {
    label: "Настройки голоса…",
    icon: "sliders",
    onSelect: onOpenSettings,
  };
  const pttHeld = state.inputMode === "ptt" && state.pttActive;
  return (
    <section
      className={linkDown ? "room is-link-down" : "room"}
      aria-label={`Голосовой канал «${channelName}»`}
    >
      {state.error && (
        <div className="banner strip is-bad" role="alert">
          <span className="strip-ic" aria-hidden="true">
            <Icon name="warning" size={16} />
          </span>
          <span className="strip-text">{state.error}</span>
          <span className="banner-actions">
            <button
              type="button"
              className="link-button"
              onClick={voice.clearError}
            >
              Скрыть
            </button>
          </span>
        </div>
      )}
      {state.serverMuted && listenOnly && (
        <p className="banner strip is-info" role="status">
          В этом канале только слушают: вы всех слышите, но говорить не можете.
        </p>
      )}
      <header className="room-header">
        <div className="room-title">
          <span className="room-kind">
            <Icon name="speaker" size={14} /> Голосовой канал ·{" "}
            {participants.length}
          </span>
          <h2 className="main-title">{channelName}</h2>
          {eventLine}
        </div>
        <div className="room-tools">
          {tools}
          <button
            type="button"
            className={pttHeld ? "mode-chip is-active" : "mode-chip"}
            data-tip="Настройки голоса: микрофон, режим, качество"
            onClick={onOpenSettings}
          >
            <Icon name="mic" size={14} />
            {inputModeLabel(voice)}
            <Icon name="sliders" size={14} />
          </button>
          {overlay && !overlayInDock && (
            <button
              type="button"
              className={overlay.open ? "icon-button is-on" : "icon-button"}
              aria-pressed={overlay.open}
              aria-label="Окно «в игре»"
              data-tip={
                overlay.open
                  ? "Убрать окно «в игре»"
                  : "Окно «в игре»: кто говорит, видно поверх игры"
              }
              onClick={() => overlay.toggle(!overlay.open)}
            >
              <Icon name="gamepad" size={16} />
            </button>
          )}
          {end}
        </div>
      </header>
      {readyStrip}
      <LevelsContext.Provider value={voice.levels}>
        <SpeakingContext.Provider value={voice.speaking}>
          <FiguresContext.Provider value={voice.figures}>
            <ParticipantTiles
              participants={participants}
              people={people}
              onVolume={voice.setParticipantVolume}
              onInvite={onInvite}
              extraMenu={(p) =>
                p.isLocal ? [settingsItem] : (extraMenu?.(p) ?? [])
              }
            />
          </FiguresContext.Provider>
        </SpeakingContext.Provider>
      </LevelsContext.Provider>
    </section>
  );
}
