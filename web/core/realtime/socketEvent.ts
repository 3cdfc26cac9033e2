/** One realtime message: a JSON text frame {type, data}. */
export interface SocketEvent {
  type: string;
  data: Record<string, unknown>;
}

export type Subscriber = (event: SocketEvent) => void;

export type VoiceActionKind =
  "lag" | "move" | "partyInvite" | "relocate" | "disconnect";

/** A voice event the signed-in root acts on: it may move, disconnect or invite the user. */
export interface VoiceAction {
  action: VoiceActionKind;
  communityId: string | null;
  channelId: string | null;
  channelName?: string | null;
  by?: string | null;
  byId?: string | null;
  reason?: string | null;
  fromChannelId?: string | null;
  fromChannelName?: string | null;
  votes?: number;
  needed?: number;
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function asEvent(value: unknown): SocketEvent {
  if (!isObject(value) || typeof value.type !== "string")
    throw new Error("not an event");
  return { type: value.type, data: isObject(value.data) ? value.data : {} };
}

/**
 * The events of one frame, in order: a batch is unwrapped (one whose events are not a list
 * delivers nothing). Throws on a frame that is not an event, so the caller drops it.
 */
export function eventsOfFrame(text: string): SocketEvent[] {
  const event = asEvent(JSON.parse(text));
  if (event.type !== "batch") return [event];
  const inner = event.data.events;
  return Array.isArray(inner) ? inner.map(asEvent) : [];
}
