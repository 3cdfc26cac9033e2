import { useRef, useState, type MouseEvent } from "react";
import { Icon, Menu, useLeaveGhost, type MenuItem } from "../../kit";
import { useSpeakingIn } from "../../core/signedIn/useSpeaking";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { bindingLabel } from "../hotkeys";
import { micMenuItems } from "../views";
import { BarLink } from "./BarLink";
import type { OwnNet } from "./NetPopover";
import { voiceButtonTips } from "./voiceButtonTips";
import { DeafenButton, dockMicOff, MicButton } from "./VoiceButtons";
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
  onNetOpen?: () => void;
  variant?: VoiceBarVariant;
  /** Whom the whisper key talks to, when the user may whisper. */
  whisperItems?: readonly MenuItem[] | null;
  /** The dock's tip names the target: "в «Штаб»", "всем с ролью «…»". */
  whisperTo?: string | null;
  whisperTalking?: boolean;
  /** The desktop's in-game window; absent on the web. */
  overlay?: { open: boolean; toggle: (show: boolean) => void };
}

type OpenMenu = {
  kind: "mic" | "status" | "whisper";
  anchor: DOMRect;
} | null;

/** Voice control outside the room: the link, the channel, microphone, sound and leaving. */
export function VoiceBar({
  voice,
  channelName,
  onOpen,
  onOpenSettings,
  onLeave,
  micBlocked,
  ownNet,
  onNetOpen,
  variant = "bar",
  whisperItems = null,
  whisperTo = null,
  whisperTalking = false,
  overlay,
}: VoiceBarProps) {
  const { state } = voice;
  const [menu, setMenu] = useState<OpenMenu>(null);
  const root = useRef<HTMLElement>(null);
  useLeaveGhost(root);
  const split = useRef<HTMLDivElement>(null);
  const whisperButton = useRef<HTMLButtonElement>(null);
  const dock = variant === "dock";
  const tips = voiceButtonTips(voice, micBlocked);
  const micOff = dock ? dockMicOff(state) : !state.micEnabled;
  const mine = state.participants.find((p) => p.isLocal);
  const mineSpeaking = useSpeakingIn(
    voice.speaking,
    mine?.identity ?? null,
    mine?.isSpeaking ?? false,
  );

  const micMenu: MenuItem[] = [
    ...micMenuItems(voice, onOpenSettings),
    ...(whisperItems ? [{ type: "separator" } as const, ...whisperItems] : []),
  ];
  const menuItems: readonly MenuItem[] =
    menu?.kind === "whisper"
      ? (whisperItems ?? [])
      : menu?.kind === "status"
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
  const toggleMenu = (
    kind: "mic" | "whisper",
    at: { current: HTMLElement | null },
  ) =>
    setMenu((now) =>
      now?.kind === kind || !at.current
        ? null
        : { kind, anchor: at.current.getBoundingClientRect() },
    );
  const toggleMicMenu = () => toggleMenu("mic", split);
  const whisperKey = voice.state.hotkeys.whisper;
  const dockOverlay = dock ? overlay : undefined;

  const classes = ["voice-bar"];
  if (dock) classes.push("voice-dock", "arrives");
  if (variant === "bottom") classes.push("is-bottom");
  const splitClasses = [dock ? "voice-dock-split" : "mic-split"];
  if (micOff) splitClasses.push("is-off");
  if (dock && !micOff && mineSpeaking) splitClasses.push("is-speaking");
  if (menu?.kind === "mic") splitClasses.push("is-open");
  return (
    <section ref={root} className={classes.join(" ")} aria-label="Голос">
      <BarLink
        voice={voice}
        identity={mine?.identity ?? null}
        dock={dock}
        channelName={channelName}
        ownNet={ownNet}
        onNetOpen={onNetOpen}
        onContextMenu={openStatus}
      />
      <div className="voice-bar-buttons">
        <div
          ref={split}
          className={splitClasses.join(" ")}
          onContextMenu={(event) => {
            event.preventDefault();
            toggleMicMenu();
          }}
        >
          <MicButton voice={voice} off={micOff} tip={tips.mic} />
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
        <DeafenButton
          voice={voice}
          tip={tips.deafen}
          className={dock ? "icon-button voice-dock-toggle" : "icon-button"}
        />
        {dock && (whisperItems || dockOverlay) && (
          <span className="voice-dock-sep" aria-hidden="true" />
        )}
        {dock && whisperItems && (
          <button
            ref={whisperButton}
            type="button"
            className={[
              "voice-dock-mode",
              menu?.kind === "whisper" ? "is-open" : "",
              whisperTalking ? "is-talking" : "",
            ]
              .filter(Boolean)
              .join(" ")}
            aria-expanded={menu?.kind === "whisper"}
            data-tip={
              whisperTo
                ? `Шёпот ${whisperTo}, не выходя из канала. Сменить можно щелчком`
                : "Кому шептать: выберите щелчком"
            }
            onClick={() => toggleMenu("whisper", whisperButton)}
          >
            <Icon name="whisper" size={16} />
            Шёпот
            {whisperKey && <kbd>{bindingLabel(whisperKey)}</kbd>}
          </button>
        )}
        {dockOverlay && (
          <button
            type="button"
            className={
              dockOverlay.open ? "voice-dock-mode is-on" : "voice-dock-mode"
            }
            aria-pressed={dockOverlay.open}
            data-tip={
              dockOverlay.open
                ? "Убрать окно «в игре»"
                : "Окно «в игре»: кто говорит, видно поверх игры"
            }
            onClick={() => dockOverlay.toggle(!dockOverlay.open)}
          >
            <Icon name="gamepad" size={16} />
            Окно «в игре»
          </button>
        )}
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
          ignore={[split, whisperButton]}
          onClose={() => setMenu(null)}
        />
      )}
    </section>
  );
}
