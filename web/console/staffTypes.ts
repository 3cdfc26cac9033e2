import type { UserSummary } from "../core/records/users";

// Records of the staff endpoints, as the service sends them.

export interface StaffMember {
  user: UserSummary;
  level: string;
}

export interface ReportFlags {
  ui_hang: boolean;
  previous_crash: boolean;
  retro_audio_sec: number;
  voice_recording: boolean;
  in_voice: boolean;
}

export interface NameOnly {
  display_name: string;
}

export interface ReportListItem {
  id: number;
  category: string;
  status: string;
  created_at: string;
  description: string;
  author: NameOnly | null;
  client_version: string;
  flags: ReportFlags;
  notes: number;
  assignee: NameOnly | null;
}

export interface ReportQueuePage {
  items: ReportListItem[];
  counts: Record<"new" | "triage" | "fixed" | "wontfix" | "duplicate", number>;
  mine: number;
  unassigned: number;
}

export interface ReportQueueFilter {
  status?: readonly string[];
  category?: string;
  version?: string;
  assignee?: "me" | "none";
  hang?: boolean;
  q?: string;
  before_id?: number;
}

export interface ReportFile {
  name: string;
  size: number;
}

export interface AuthorInfo {
  user: { display_name: string; handle: string | null };
  created_at: string;
  communities: number;
  reports: { id: number }[];
}

export interface ReportEvent {
  kind: string;
  data: Record<string, unknown>;
  actor: NameOnly | null;
  created_at: string;
}

export interface ReportNote {
  author: NameOnly | null;
  body: string;
  created_at: string;
}

export interface StaffReport {
  id: number;
  category: string;
  status: string;
  happened: string;
  description: string;
  created_at: string;
  client_version: string;
  platform: string;
  summary: Record<string, unknown>;
  author: UserSummary | null;
  author_info: AuthorInfo | null;
  assignee: { id: string; display_name: string } | null;
  resolution: string;
  duplicate_of: number | null;
  duplicates: { id: number }[];
  flags: ReportFlags;
  has_archive: boolean;
  archive_size: number;
  files: ReportFile[];
  events: ReportEvent[];
  note_list: ReportNote[];
}

export interface ReplyTemplate {
  id: number;
  title: string;
  body: string;
  status?: string;
}

export interface ReportReply {
  body: string;
  status?: string;
  resolution?: string;
}

export type ReportChanges =
  { status: string } | { assignee_id: string | null } | { resolution: string };
