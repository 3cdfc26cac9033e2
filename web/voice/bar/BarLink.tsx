import type { MouseEvent } from "react";
import { useFiguresIn } from "../engine/useFigures";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { signalBars } from "../stats";
import { NetBars } from "./NetBars";
import { NetButton } from "./NetButton";
import type { OwnNet } from "./NetPopover";

interface BarLinkProps {
  voice: VoiceEngine;
  /** The user's own identity in the room, once there is one. */
  identity: string | null;
  dock: boolean;
  channelName: string;
  ownNet: OwnNet;
  onNetOpen?: () => void;
  onContextMenu: (event: MouseEvent) => void;
}

/**
 * The bar's link to the voice server: its signal bars, state, ping and channel. The statistics
 * every two seconds render it alone, not the bar.
 */
export function BarLink({
  voice,
  identity,
  dock,
  channelName,
  ownNet,
  onNetOpen,
  onContextMenu,
}: BarLinkProps) {
  const { state } = voice;
  const ownStats = useFiguresIn(voice.figures, identity, state.ownStats);
  const connected = state.connectionState === "connected";
  return (
    <NetButton
      className="voice-bar-info"
      stats={ownStats}
      name="вы"
      own={ownNet}
      onOpen={onNetOpen}
      onContextMenu={onContextMenu}
    >
      <span className="voice-bar-status">
        <NetBars level={connected ? signalBars(ownStats) : 0} />
        <span className={connected ? "is-ok" : "is-warning"}>
          {connected ? "Подключено" : "Подключение…"}
        </span>
        {dock && connected && ownStats.rttMs !== undefined && (
          <span className="hint">{ownStats.rttMs} мс</span>
        )}
      </span>
      <span className="voice-bar-channel">
        <strong>{channelName}</strong>
        {ownNet.server && `, ${ownNet.server}`}
      </span>
    </NetButton>
  );
}
