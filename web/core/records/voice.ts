export interface VoiceToken {
  /** The media server's WebSocket address. */
  url: string;
  token: string;
  /** Other media servers of the same room. */
  urls: string[];
}

export interface QueueStatus {
  channel_id: string;
  /** "free", "waiting", "offer", "expired"; anything else means the queue is closed. */
  status: string;
  ahead: number;
  seconds: number;
}

export interface VoiceNode {
  name: string;
  url: string;
  location: string;
  current: boolean;
  available: boolean;
  reason: string | null;
}

export interface VoiceNodes {
  nodes: VoiceNode[];
  can_switch: boolean;
  cooldown: number;
  votes: number;
  needed: number;
  voted: boolean;
}

export interface VoiceLagReport {
  rtt_ms: number;
  loss_pct: number;
  in_loss_pct: number;
}

export interface VoiceLagResult {
  moved_to?: string | null;
  votes: number;
  needed: number;
  can_move: boolean;
}
