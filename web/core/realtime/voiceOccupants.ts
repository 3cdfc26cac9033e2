import type {
  Channel,
  CommunityDetail,
  VoiceOccupant,
} from "../records/communities";

export const CONNECTING_TIMEOUT_MS = 15000;
export const CONNECTING_SWEEP_MS = 1000;

export type VoiceEventType = "voice.joined" | "voice.left" | "voice.connecting";

export const VOICE_EVENT_TYPES: readonly string[] = [
  "voice.joined",
  "voice.left",
  "voice.connecting",
];

export interface VoiceEventData {
  channel_id?: unknown;
  user_id?: unknown;
  name?: unknown;
  moved?: unknown;
}

function withVoice(channel: Channel, voice: VoiceOccupant[]): Channel {
  return voice === channel.voice ? channel : { ...channel, voice };
}

/** Patches the voice occupants of a detail for one voice event; returns the same detail when nothing changed. */
export function applyVoiceEvent(
  detail: CommunityDetail,
  type: string,
  data: VoiceEventData,
  now: number,
): CommunityDetail {
  const target = detail.channels.find((c) => c.id === data.channel_id);
  const userId = String(data.user_id ?? "");
  if (!target || !userId) return detail;
  const listed = (target.voice ?? []).find((o) => o.user_id === userId);
  // A late "connecting" must not undo a join already seen.
  if (type === "voice.connecting" && listed && listed.connecting === undefined)
    return detail;
  const occupant: VoiceOccupant = {
    user_id: userId,
    name: String(data.name ?? listed?.name ?? ""),
    ...(type === "voice.connecting" ? { connecting: now } : { joined: now }),
  };
  // A command channel is listened to beside a normal one, so moving between kinds ends nothing.
  const leavesOthers =
    type === "voice.joined" || (type === "voice.connecting" && !!data.moved);
  const channels = detail.channels.map((channel) => {
    const voice = channel.voice ?? [];
    if (channel.id === target.id) {
      if (type === "voice.left")
        return withVoice(
          channel,
          voice.filter((o) => o.user_id !== userId),
        );
      if (type !== "voice.joined" && type !== "voice.connecting")
        return channel;
      const at = voice.findIndex((o) => o.user_id === userId);
      return withVoice(
        channel,
        at < 0
          ? [...voice, occupant]
          : voice.map((o, i) => (i === at ? occupant : o)),
      );
    }
    if (
      leavesOthers &&
      channel.kind === "voice" &&
      channel.command === target.command &&
      voice.some((o) => o.user_id === userId)
    )
      return withVoice(
        channel,
        voice.filter((o) => o.user_id !== userId),
      );
    return channel;
  });
  return { ...detail, channels };
}

export function hasConnecting(detail: CommunityDetail | null): boolean {
  return !!detail?.channels.some((c) =>
    (c.voice ?? []).some((o) => o.connecting !== undefined),
  );
}

/** Drops occupants that have been connecting for the timeout or longer. */
export function dropStaleConnecting(
  detail: CommunityDetail,
  now: number,
): CommunityDetail {
  let changed = false;
  const channels = detail.channels.map((channel) => {
    const voice = (channel.voice ?? []).filter(
      (o) =>
        o.connecting === undefined ||
        now - o.connecting < CONNECTING_TIMEOUT_MS,
    );
    if (voice.length === (channel.voice ?? []).length) return channel;
    changed = true;
    return { ...channel, voice };
  });
  return changed ? { ...detail, channels } : detail;
}
