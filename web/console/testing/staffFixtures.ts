import type { StaffReport } from "../staffTypes";

// A report as the service sends it, for rendering tests; each test changes what it needs.
export function staffReport(change: Partial<StaffReport> = {}): StaffReport {
  return {
    id: 12,
    category: "voice",
    status: "new",
    happened: "now",
    description: "Пропал звук",
    created_at: "2026-06-01T12:00:00.000Z",
    client_version: "0.22.1",
    platform: "desktop",
    summary: { os: "Linux", timeZone: "Europe/Moscow" },
    author: {
      id: "u-vera",
      display_name: "Вера",
      handle: "vera",
      avatar_url: null,
      pelkin: null,
      is_guest: false,
    },
    author_info: {
      user: { display_name: "Вера", handle: "vera" },
      created_at: "2025-01-15T09:00:00.000Z",
      communities: 1,
      reports: [],
    },
    assignee: null,
    resolution: "",
    duplicate_of: null,
    duplicates: [],
    flags: {
      ui_hang: false,
      previous_crash: false,
      retro_audio_sec: 0,
      voice_recording: false,
      in_voice: false,
    },
    has_archive: false,
    archive_size: 0,
    files: [],
    events: [],
    note_list: [],
    ...change,
  };
}
