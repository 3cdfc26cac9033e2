import type { Channel } from "../../core/records/communities";

export interface VoiceEntry {
  channel: Channel;
  /** Listed under its parent and indented. */
  team: boolean;
}

/**
 * Voice channels in position order, each top-level channel followed by its team channels.
 * A team channel whose parent is gone stands on its own in its own position.
 */
export function voiceSectionOrder(channels: readonly Channel[]): VoiceEntry[] {
  const voice = channels.filter((c) => c.kind === "voice");
  const ids = new Set(voice.map((c) => c.id));
  const isTop = (c: Channel) => c.parent_id === null || !ids.has(c.parent_id);
  const entries: VoiceEntry[] = [];
  for (const channel of voice) {
    if (!isTop(channel)) continue;
    entries.push({ channel, team: false });
    for (const child of voice)
      if (child.parent_id === channel.id && child.id !== channel.id)
        entries.push({ channel: child, team: true });
  }
  return entries;
}
