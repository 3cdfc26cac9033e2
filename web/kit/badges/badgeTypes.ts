/** A badge as the service describes it. */
export interface BadgeRecord {
  id: string;
  name: string;
  description: string;
  /** A colour name of our table; anything else draws gray. */
  color: string;
  /** A glyph name, or for platform badges the id of a special drawing. */
  icon: string;
  /** Null for the platform's own badges. */
  community_id: string | null;
  community_name?: string;
}

export const isPlatformBadge = (badge: BadgeRecord) =>
  badge.community_id === null;
