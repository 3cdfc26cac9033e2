import type { AuthResult } from "./users";

export interface HandleCheck {
  available: boolean;
  reason: string | null;
}

export interface SteamStart {
  ticket: string;
  url: string;
}

export interface SteamTicketStatus {
  /** "done", "failed"; anything else means still waiting. */
  status: string;
  session?: AuthResult;
  error?: string;
}

export interface ClientLatest {
  version: string;
  download_url: string;
}
