// The community permission mask: one bit a right, 28 in all, as the service defines them.
export const PERMISSION_BITS = {
  manage_community: 1 << 0,
  manage_channels: 1 << 1,
  manage_roles: 1 << 2,
  manage_badges: 1 << 3,
  view_audit_log: 1 << 4,
  create_invites: 1 << 5,
  assign_roles: 1 << 6,
  kick_members: 1 << 7,
  ban_members: 1 << 8,
  timeout_members: 1 << 9,
  connect: 1 << 10,
  speak: 1 << 11,
  video: 1 << 12,
  priority_speaker: 1 << 13,
  mute_members: 1 << 14,
  move_members: 1 << 15,
  create_party: 1 << 16,
  split_teams: 1 << 17,
  read_messages: 1 << 18,
  send_messages: 1 << 19,
  attach_files: 1 << 20,
  manage_messages: 1 << 21,
  mention_everyone: 1 << 22,
  view_channel: 1 << 23,
  join_queue: 1 << 24,
  ready_check: 1 << 25,
  create_events: 1 << 26,
  manage_events: 1 << 27,
} as const;

export type PermissionKey = keyof typeof PERMISSION_BITS;

/** The OR of the named bits. */
export function maskOf(...keys: PermissionKey[]): number {
  return keys.reduce((mask, key) => mask | PERMISSION_BITS[key], 0);
}

export const ALL_PERMISSIONS = Object.values(PERMISSION_BITS).reduce(
  (mask, bit) => mask | bit,
  0,
);

const GUEST = maskOf(
  "view_channel",
  "connect",
  "speak",
  "read_messages",
  "send_messages",
);

// Communities made before roles existed still rank people by these four legacy roles.
export const LEGACY_ROLE_PERMISSIONS: Readonly<Record<string, number>> = {
  guest: GUEST,
  member:
    GUEST | maskOf("create_invites", "video", "create_party", "attach_files"),
  admin: ALL_PERMISSIONS & ~PERMISSION_BITS.manage_community,
  owner: ALL_PERMISSIONS,
};

/** All a timed-out member keeps: seeing, listening and reading. */
export const TIMEOUT_PERMISSIONS = maskOf(
  "view_channel",
  "connect",
  "read_messages",
);

/** The bits a channel access rule acts on; every other bit comes from the roles. */
export const CHANNEL_PERMISSIONS = maskOf(
  "view_channel",
  "connect",
  "speak",
  "video",
  "read_messages",
  "send_messages",
  "attach_files",
);

export type AccessLevel = "hidden" | "view" | "listen" | "full";

function levelMasks(granted: number): [number, number] {
  return [granted, CHANNEL_PERMISSIONS & ~granted];
}

/** level -> [granted, denied] */
export const ACCESS_LEVEL_MASKS: Readonly<
  Record<AccessLevel, readonly [number, number]>
> = {
  hidden: levelMasks(0),
  view: levelMasks(maskOf("view_channel")),
  listen: levelMasks(TIMEOUT_PERMISSIONS),
  full: [GUEST, 0],
};

export function hasPermission(mask: number, key: PermissionKey): boolean {
  return (mask & PERMISSION_BITS[key]) !== 0;
}
