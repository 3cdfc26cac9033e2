import type { BadgeRecord, IconName } from "../../kit";
import type { ParticipantView } from "../engine/voiceState";
import type { MeterState } from "./meterCells";

/** A stage participant: the engine's view, or a placeholder still connecting. */
export interface StageParticipant extends ParticipantView {
  connecting?: boolean;
}

/** What the stage knows about the person behind a participant (the workspace's member). */
export interface StagePerson {
  name: string;
  avatarUrl: string | null;
  pelkin: string | null;
  guest: boolean;
  roleLabel: string;
  serverMuted: boolean;
  timedOut: boolean;
  badge: BadgeRecord | null;
  /** The member's state in the running ready check, or null outside one. */
  ready: string | null;
  readyStarter: boolean;
}

/** The person's name as the community knows it, else the name the room reports. */
export const displayName = (p: StageParticipant, person?: StagePerson) =>
  person?.name ?? p.name;

export type TileTone = "muted" | "danger" | "speaking";

export interface TileState {
  text: string;
  tone: TileTone;
  icon: IconName | null;
}

export function tileState(
  p: StageParticipant,
  person: Pick<StagePerson, "timedOut" | "serverMuted"> | undefined,
): TileState {
  if (p.connecting) return { text: "Подключается…", tone: "muted", icon: null };
  const [text, tone] = stateText(p, person);
  return { text, tone, icon: stateIcon(p, person) };
}

function stateText(
  p: StageParticipant,
  person: Pick<StagePerson, "timedOut" | "serverMuted"> | undefined,
): [string, TileTone] {
  if (person?.timedOut) return ["Тайм-аут", "danger"];
  if (person?.serverMuted) return ["Заглушён модератором", "danger"];
  if (!p.isLocal && p.volume === 0) return ["Заглушён для вас", "muted"];
  if (p.deafened) return ["Звук выкл.", "danger"];
  if (!p.micEnabled) return ["Микрофон выкл.", "danger"];
  if (p.isSpeaking) return ["Говорит", "speaking"];
  if (p.unstable) return ["Плохая связь", "danger"];
  return ["", "muted"];
}

function stateIcon(
  p: StageParticipant,
  person: Pick<StagePerson, "timedOut" | "serverMuted"> | undefined,
): IconName | null {
  if (person?.timedOut) return "clock";
  if (person?.serverMuted) return "ban";
  if (p.deafened) return "headphonesOff";
  if (!p.micEnabled) return "micOff";
  return null;
}

export function meterState(
  p: StageParticipant,
  person: Pick<StagePerson, "timedOut" | "serverMuted"> | undefined,
): MeterState {
  if (p.connecting || person?.serverMuted || person?.timedOut || !p.micEnabled)
    return "off";
  if (p.isSpeaking) return "speaking";
  return p.isLocal ? "live" : "off";
}
