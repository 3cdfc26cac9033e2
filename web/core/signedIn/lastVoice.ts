// The last voice channel the user joined and the switch that allows re-entering it at start.
// Storage failures are swallowed: without storage the page simply remembers nothing.

const LAST_VOICE_KEY = "pelk:last-voice";
const AUTO_CONNECT_KEY = "pelk:auto-connect";

export interface LastVoice {
  userId: string;
  communityId: string;
  channelId: string;
  channelName: string;
}

export function saveLastVoice(value: LastVoice): void {
  try {
    localStorage.setItem(LAST_VOICE_KEY, JSON.stringify(value));
  } catch {
    // See above.
  }
}

export function loadLastVoice(userId: string): LastVoice | null {
  try {
    const stored: unknown = JSON.parse(
      localStorage.getItem(LAST_VOICE_KEY) ?? "null",
    );
    if (typeof stored !== "object" || stored === null) return null;
    const record = stored as Partial<LastVoice>;
    if (record.userId !== userId || !record.channelId) return null;
    return record as LastVoice;
  } catch {
    return null;
  }
}

export function clearLastVoice(): void {
  try {
    localStorage.removeItem(LAST_VOICE_KEY);
  } catch {
    // See above.
  }
}

export function isAutoConnectEnabled(): boolean {
  try {
    return localStorage.getItem(AUTO_CONNECT_KEY) !== "0";
  } catch {
    return true;
  }
}

export function setAutoConnect(on: boolean): void {
  try {
    localStorage.setItem(AUTO_CONNECT_KEY, on ? "1" : "0");
  } catch {
    // See above.
  }
}
