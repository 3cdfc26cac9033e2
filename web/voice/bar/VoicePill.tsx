import { useRef, useState, type CSSProperties, type MouseEvent } from "react";
import {
  Icon,
  LeaveGhost,
  Menu,
  PelkinDots,
  Swap,
  type MenuItem,
} from "../../kit";
import type { Channel } from "../../core/records/communities";
import { useSpeakingAmongIn } from "../../core/signedIn/useSpeaking";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import type { StagePerson } from "../stage/tileState";
import { PillFaces } from "./PillFaces";
import { DeafenButton, dockMicOff, MicButton } from "./VoiceButtons";
import { voiceCountText } from "./voiceCountText";
import "./pills.css";

interface VoicePillProps {
  voice: VoiceEngine;
  channel: Channel;
  people: ReadonlyMap<string, StagePerson>;
  meId: string;
  onOpen: () => void;
  onLeave: () => void;
  tips: { mic: string; deafen: string };
  micMenu: () => readonly MenuItem[];
}

/** The user's voice channel in a text channel's header: who is there, and the controls. */
export function VoicePill({
  voice,
  channel,
  people,
  meId,
  onOpen,
  onLeave,
  tips,
  micMenu,
}: VoicePillProps) {
  const { state } = voice;
  const [menuAt, setMenuAt] = useState<DOMRect | null>(null);
  const [grow, setGrow] = useState(0);
  const leaveText = useRef<HTMLSpanElement>(null);
  const connected = state.connectionState === "connected";
  const others = state.participants.filter(
    (p) => !p.isLocal && p.identity !== meId,
  );
  const mine = state.participants.find((p) => p.isLocal);
  // Who speaks changes often: the pill renders for it alone.
  const speaking = useSpeakingAmongIn(
    voice.speaking,
    state.participants.map((p) => p.identity),
    (identity) =>
      state.participants.some((p) => p.identity === identity && p.isSpeaking),
  );
  const speaks = (p: { identity: string }) => speaking.includes(p.identity);
  const micOff = dockMicOff(state);
  const nameOf = (p: { identity: string; name: string }) =>
    people.get(p.identity)?.name ?? p.name;
  const speaker = others.find((p) => speaks(p) && p.volume > 0);
  const sub = !connected
    ? "connecting"
    : speaker
      ? `speaker:${speaker.identity}`
      : "count";

  const openMicMenu = (event: MouseEvent) => {
    event.preventDefault();
    setMenuAt(DOMRect.fromRect({ x: event.clientX, y: event.clientY }));
  };
  // The leave button's text slides out; the pill makes room for it by its width.
  const showLeaveText = (event: { currentTarget: HTMLElement }) => {
    const text = leaveText.current?.scrollWidth ?? 0;
    setGrow(Math.max(0, text - event.currentTarget.offsetWidth));
  };
  const hideLeaveText = () => setGrow(0);

  return (
    <LeaveGhost
      as="div"
      role="group"
      aria-label="Ваш голосовой канал"
      className="vpill"
      style={{ "--grow": `${grow}px` } as CSSProperties}
    >
      <button
        type="button"
        className="vpill-go"
        aria-label={`Открыть голосовой канал ${channel.name}`}
        onClick={onOpen}
      >
        <PillFaces
          people={people}
          faces={others.map((p) => ({
            id: p.identity,
            name: p.name,
            speaking: speaks(p),
          }))}
        />
        <span className="vpill-text">
          <strong>{channel.name}</strong>
          <Swap state={sub} className="vpill-sub">
            {!connected ? (
              <>
                <PelkinDots /> подключаемся
              </>
            ) : speaker ? (
              `говорит ${nameOf(speaker)}`
            ) : (
              voiceCountText(channel, state.participants.length)
            )}
          </Swap>
        </span>
      </button>
      <MicButton
        voice={voice}
        off={micOff}
        tip={tips.mic}
        size={16}
        className={[
          "vpill-button",
          micOff ? "is-off" : "",
          !micOff && mine && speaks(mine) ? "is-speaking" : "",
        ]
          .filter(Boolean)
          .join(" ")}
        onContextMenu={openMicMenu}
      />
      <DeafenButton
        voice={voice}
        tip={tips.deafen}
        className="vpill-button"
        size={16}
      />
      <button
        type="button"
        className="vpill-leave"
        aria-label={
          connected ? "Отключиться от голоса" : "Отменить подключение"
        }
        onClick={onLeave}
        onPointerEnter={showLeaveText}
        onFocus={showLeaveText}
        onPointerLeave={hideLeaveText}
        onBlur={hideLeaveText}
      >
        <Icon name="hangUp" size={16} />
        <span ref={leaveText} className="vpill-leave-text">
          {connected ? "Отключиться" : "Отмена"}
        </span>
      </button>
      {menuAt && (
        <Menu
          anchor={menuAt}
          items={micMenu()}
          label="Микрофон"
          onClose={() => setMenuAt(null)}
        />
      )}
    </LeaveGhost>
  );
}
