import { useRef, useState, type MouseEvent } from "react";
import { Icon, Menu, type MenuItem } from "../../kit";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { micMenuItems } from "../views";
import { signalBars } from "../stats";
import { NetBars } from "./NetBars";
import { NetButton } from "./NetButton";
import type { OwnNet } from "./NetPopover";
import { micLocked, voiceButtonTips } from "./voiceButtonTips";
import "./bar.css";

export type VoiceBarVariant = "bar" | "bottom" | "dock";

interface VoiceBarProps {
  voice: VoiceEngine;
  channelName: string;
  onOpen: () => void;
  onOpenSettings: () => void;
  onLeave: () => void;
  micBlocked: string;
  ownNet: OwnNet;
  variant?: VoiceBarVariant;
}

type OpenMenu = { kind: "mic" | "status"; anchor: DOMRect } | null;

/** Voice control outside the room: the link, the channel, microphone, sound and leaving. */
export function VoiceBar({
  voice,
  channelName,
  onOpen,
  onOpenSettings,
  onLeave,
  micBlocked,
  ownNet,
  variant = "bar",
}: VoiceBarProps) {
  const { state } = voice;
  const [menu, setMenu] = useState<OpenMenu>(null);
  const split = useRef<HTMLDivElement>(null);
  const connected = state.connectionState === "connected";
  const dock = variant === "dock";
  const tips = voiceButtonTips(voice, micBlocked);
  const locked = micLocked(state);
  const micOff = dock
    ? state.serverMuted || (state.inputMode !== "ptt" && !state.micEnabled)
    : !state.micEnabled;
  const mine = state.participants.find((p) => p.isLocal);

  const micMenu = micMenuItems(voice, onOpenSettings);
  const menuItems: MenuItem[] =
    menu?.kind === "status"
      ? [
          {
            label: `Открыть канал «${channelName}»`,
            icon: "speaker",
            onSelect: onOpen,
          },
          { type: "separator" },
          ...micMenu,
        ]
      : micMenu;
  const openStatus = (event: MouseEvent) => {
    event.preventDefault();
    setMenu({
      kind: "status",
      anchor: DOMRect.fromRect({ x: event.clientX, y: event.clientY }),
    });
  };
  const toggleMicMenu = () =>
    setMenu((now) =>
      now?.kind === "mic" || !split.current
        ? null
        : { kind: "mic", anchor: split.current.getBoundingClientRect() },
    );

  const classes = ["voice-bar"];
  if (dock) classes.push("voice-dock");
  if (variant === "bottom") classes.push("is-bottom");
  const splitClasses = [dock ? "voice-dock-split" : "mic-split"];
  if (micOff) splitClasses.push("is-off");
  if (dock && !micOff && mine?.isSpeaking) splitClasses.push("is-speaking");
  if (menu?.kind === "mic") splitClasses.push("is-open");
  return (
    <section className={classes.join(" ")} aria-label="Голос">
      <NetButton
        className="voice-bar-info"
        stats={state.ownStats}
        name="вы"
        own={ownNet}
        onContextMenu={openStatus}
      >
        <span className="voice-bar-status">
          <NetBars level={connected ? signalBars(state.ownStats) : 0} />
          <span className={connected ? "is-ok" : "is-warning"}>
            {connected ? "Подключено" : "Подключение…"}
          </span>
          {dock && connected && state.ownStats.rttMs !== undefined && (
            <span className="hint">{state.ownStats.rttMs} мс</span>
          )}
        </span>
        <span className="voice-bar-channel">
          <strong>{channelName}</strong>
          {ownNet.server && `, ${ownNet.server}`}
        </span>
      </NetButton>
      <div className="voice-bar-buttons">
        <div
          ref={split}
          className={splitClasses.join(" ")}
          onContextMenu={(event) => {
            event.preventDefault();
            toggleMicMenu();
          }}
        >
          <button
            type="button"
            className="icon-button"
            aria-pressed={micOff}
            aria-label={
              locked
                ? tips.mic
                : state.micEnabled
                  ? "Выключить микрофон"
                  : "Включить микрофон"
            }
            data-tip={tips.mic}
            disabled={locked}
            onClick={() => void voice.toggleMic()}
          >
            <Icon name={micOff ? "micOff" : "mic"} size={18} />
          </button>
          <button
            type="button"
            className="icon-button mic-chevron"
            aria-label="Микрофон и режим"
            data-tip="Микрофон и режим"
            aria-expanded={menu?.kind === "mic"}
            onClick={toggleMicMenu}
          >
            <Icon name="chevronDown" size={14} />
          </button>
        </div>
        <button
          type="button"
          className={[
            "icon-button",
            dock ? "voice-dock-toggle" : "",
            state.deafened ? "is-off" : "",
          ]
            .filter(Boolean)
            .join(" ")}
          aria-pressed={state.deafened}
          aria-label={state.deafened ? "Включить звук" : "Выключить звук"}
          data-tip={tips.deafen}
          onClick={() => void voice.toggleDeafen()}
        >
          <Icon
            name={state.deafened ? "headphonesOff" : "headphones"}
            size={18}
          />
        </button>
        {dock ? (
          <button
            type="button"
            className="voice-dock-leave"
            data-tip="Отключиться от голоса"
            onClick={onLeave}
          >
            <Icon name="hangUp" size={16} />
            Отключиться
          </button>
        ) : (
          <button
            type="button"
            className="icon-button is-leave"
            aria-label="Выйти из голоса"
            data-tip="Выйти из голоса"
            onClick={onLeave}
          >
            <Icon name="hangUp" size={18} />
          </button>
        )}
      </div>
      {menu && (
        <Menu
          anchor={menu.anchor}
          items={menuItems}
          label="Микрофон"
          onClose={() => setMenu(null)}
        />
      )}
    </section>
  );
}
